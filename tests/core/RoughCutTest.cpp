#include "core/RoughCut.h"
#include "core/CmxEdl.h"
#include "core/FfmpegCut.h"
#include "core/MltProject.h"
#include "tests/support/CutSamples.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray expected(const QString& name) {
    QFile file(QStringLiteral(PACEWELL_TEST_DATA "/roughcut/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

RoughCut cutOf(const Take& take, const VideoFormat& video = thirtySeconds(), double handle = 0.3,
               double takeStart = 0) {
    auto cut = RoughCut::of(take, video, handle, takeStart);
    if (!cut)
        qFatal("no cut: %s", qPrintable(cut.error().message));
    return *cut;
}

struct Frames {
    qint64 in, out, attemptIn, attemptOut;
    bool operator==(const Frames&) const = default;
};

void PrintTo(const Frames& f, std::ostream* out) {
    *out << "[" << f.in << " (" << f.attemptIn << "-" << f.attemptOut << ") " << f.out << ")";
}

QList<Frames> framesOf(const RoughCut& cut) {
    QList<Frames> frames;
    for (const CutClip& clip : cut.clips())
        frames.append({clip.in, clip.out, clip.attemptIn, clip.attemptOut});
    return frames;
}

Take onVideo(const QList<std::pair<int, VideoSpan>>& attempts) {
    Take take = longTake();
    take.entries.clear();
    double at = 0;
    for (const auto& [section, span] : attempts) {
        take.entries.append({section, at, 0, 0, at + span.end - span.start, TakeExit::Next, span});
        at += span.end - span.start;
    }
    return take;
}

} // namespace

// Handles of 0.3 s (9 frames at 30 per second) before and after each kept attempt, worked out by hand:
// never into the neighbouring clip's material, where the gap is short each side takes its share, and never
// past either end of the video.
TEST(RoughCut, HandlesNeverOverlapTheNeighboursTable) {
    const struct {
        const char* name;
        Take take;
        QList<Frames> clips;
    } cases[] = {
        {"the sample: adjacent attempts get no handle between them",
         retakenTake(),
         {{81, 270, 90, 270}, {270, 474, 270, 465}, {591, 789, 600, 780}}},
        {"a gap of 10 frames is shared 5 and 5",
         onVideo({{0, {2, 4}}, {1, {4 + 10 / 30.0, 6}}}),
         {{51, 125, 60, 120}, {125, 189, 130, 180}}},
        {"a gap of 3 frames is shared 1 and 2",
         onVideo({{0, {2, 4}}, {1, {4.1, 6}}}),
         {{51, 121, 60, 120}, {121, 189, 123, 180}}},
        {"at the very start and end of the video",
         onVideo({{0, {0.1, 4}}, {1, {4, 29.9}}}),
         {{0, 120, 3, 120}, {120, 900, 120, 897}}},
        {"a later section said first in the video keeps to the script's order",
         onVideo({{1, {2, 4}}, {0, {10, 12}}}),
         {{291, 369, 300, 360}, {51, 129, 60, 120}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RoughCut cut = cutOf(c.take);
        EXPECT_EQ(framesOf(cut), c.clips);
        qint64 sum = 0;
        for (const Frames& f : c.clips)
            sum += f.out - f.in;
        EXPECT_EQ(cut.frames(), sum);
    }
    // No handles at all, and handles longer than any gap.
    EXPECT_EQ(framesOf(cutOf(retakenTake(), thirtySeconds(), 0)),
              (QList<Frames>{{90, 270, 90, 270}, {270, 465, 270, 465}, {600, 780, 600, 780}}));
    EXPECT_EQ(framesOf(cutOf(retakenTake(), thirtySeconds(), 5)),
              (QList<Frames>{{0, 270, 90, 270}, {270, 532, 270, 465}, {532, 900, 600, 780}}));
}

// The kept attempt is the one cut, whichever the user chose; what the video does not show is left out and
// named; a take without a video is placed where the user says it began.
TEST(RoughCut, CutsTheKeptAttemptsWhereTheVideoHasThem) {
    Take take = retakenTake();
    take.keep(0);
    EXPECT_EQ(framesOf(cutOf(take)).first(), (Frames{21, 99, 30, 90}));

    take = retakenTake();
    take.entries[2].video = VideoSpan{15.5, 15.5}; // said while OBS was paused
    const RoughCut cut = cutOf(take);
    EXPECT_EQ(cut.clips().size(), 2);
    EXPECT_EQ(cut.leftOut(), QStringList{take.sections[1].title});

    take = retakenTake();
    for (TakeEntry& entry : take.entries)
        entry.video.reset();
    EXPECT_EQ(framesOf(cutOf(take, thirtySeconds(), 0, 1.5)),
              (QList<Frames>{{105, 285, 105, 285}, {285, 480, 285, 480}, {615, 795, 615, 795}}));

    for (TakeEntry& entry : take.entries)
        entry.video = VideoSpan{40, 40};
    const auto none = RoughCut::of(take, thirtySeconds(), 0.3);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, u"None of the take's kept attempts is in the video."_s);
}

// Chapters on the cut's own timeline: each starts where its attempt does, after the handle before it; the
// first at 0, the last ending with the cut.
TEST(RoughCut, ChaptersAreRetimedForTheCut) {
    const QList<Chapter> chapters = cutOf(retakenTake()).chapters();
    ASSERT_EQ(chapters.size(), 3);
    const auto seconds = [](double frames) { return frames / 30; };
    EXPECT_EQ(chapters[0].start, 0);
    EXPECT_DOUBLE_EQ(chapters[1].start, seconds(189));
    EXPECT_DOUBLE_EQ(chapters[2].start, seconds(189 + 204 + 9));
    EXPECT_DOUBLE_EQ(chapters[2].end, seconds(189 + 204 + 198));
    EXPECT_DOUBLE_EQ(chapters[0].end, chapters[1].start);
    EXPECT_EQ(chapters[2].title, retakenTake().sections[2].title);
    EXPECT_EQ(Chapters::encode(Chapters::Format::FfMetadata, chapters, u"Launch = day; #2, rough cut"_s),
              expected(u"retaken.ffmetadata"_s));
    EXPECT_EQ(Chapters::encode(Chapters::Format::YouTube, chapters, {}), expected(u"retaken.youtube.txt"_s));
}

// The project melt renders and the editor opens, against a file written by hand: frames as MLT counts them
// (the out point is the last frame shown), the path, title and markers escaped as XML.
TEST(RoughCut, MltProjectMatchesTheHandWrittenFile) {
    const Take take = retakenTake();
    EXPECT_EQ(MltProject::encode(cutOf(take), take.recordingPath, u"Launch = day; #2, rough cut"_s),
              expected(u"retaken.mlt"_s));
}

TEST(RoughCut, EdlMatchesTheHandWrittenFile) {
    const Take take = retakenTake();
    EXPECT_EQ(CmxEdl::encode(cutOf(take), take.recordingPath, u"Launch = day; #2, rough cut"_s),
              expected(u"retaken.edl"_s));
    VideoFormat silent = thirtySeconds();
    silent.hasAudio = false;
    EXPECT_TRUE(CmxEdl::encode(cutOf(take, silent), take.recordingPath, {}).contains(" V     C "));
}

// Read back as an editor reads it, each event is one cut of the reel, its source times are the clip's, and
// the record times run on from one event to the next and add up to the cut, at 30 and at 29.97 frames a
// second.
TEST(RoughCut, EdlEventsParseAndTheirRecordTimesAddUp) {
    for (const auto& [numerator, denominator] : {std::pair<qint64, qint64>{30, 1}, {30000, 1001}, {25, 1}}) {
        SCOPED_TRACE(numerator);
        VideoFormat video = thirtySeconds();
        video.frameRateNumerator = numerator;
        video.frameRateDenominator = denominator;
        const RoughCut cut = cutOf(retakenTake(), video);
        const qint64 base = std::llround(video.framesPerSecond());
        const auto frameOf = [base](const QString& timecode) {
            const QStringList parts = timecode.split(u':');
            return ((parts[0].toLongLong() * 60 + parts[1].toLongLong()) * 60 + parts[2].toLongLong()) *
                       base +
                   parts[3].toLongLong();
        };
        const QString edl = QString::fromUtf8(CmxEdl::encode(cut, u"/v/a.mkv"_s, u"T"_s));
        static const QRegularExpression event(
            uR"(^(\d{3})  (\S{1,8}) +(\S+) +C +(\d\d:\d\d:\d\d:\d\d) (\d\d:\d\d:\d\d:\d\d) (\d\d:\d\d:\d\d:\d\d) (\d\d:\d\d:\d\d:\d\d)$)"_s,
            QRegularExpression::MultilineOption);
        qint64 record = 0;
        int count = 0;
        for (auto match = event.globalMatch(edl); match.hasNext(); ++count) {
            const auto m = match.next();
            const CutClip& clip = cut.clips().at(count);
            EXPECT_EQ(m.captured(1).toInt(), count + 1);
            EXPECT_EQ(m.captured(2), u"AX"_s);
            EXPECT_EQ(frameOf(m.captured(4)), clip.in);
            EXPECT_EQ(frameOf(m.captured(5)), clip.out);
            EXPECT_EQ(frameOf(m.captured(6)), record);
            EXPECT_EQ(frameOf(m.captured(7)) - frameOf(m.captured(6)), clip.length());
            record = frameOf(m.captured(7));
        }
        EXPECT_EQ(count, 3);
        EXPECT_EQ(record, cut.frames());
    }
    EXPECT_EQ(CmxEdl::timecode(30 * 3661 + 29, 30), u"01:01:01:29"_s);
    EXPECT_EQ(CmxEdl::timecode(30 * 60, 30000.0 / 1001), u"00:01:00:00"_s) << "non-drop counts 30 a second";
}

// Each clip is trimmed at its frames (half a frame early, where rounded time stamps cannot cross the cut) and
// its sound at the same moments, then all are joined; a video without sound gets no sound chain.
TEST(RoughCut, FfmpegTrimsEachClipAtItsFrames) {
    VideoFormat video = thirtySeconds();
    video.videoStart = 0.023;
    EXPECT_EQ(FfmpegCut::filterGraph(cutOf(retakenTake(), video)),
              QString::fromUtf8(expected(u"retaken.filter"_s)));
    video.hasAudio = false;
    const QString silent = FfmpegCut::filterGraph(cutOf(retakenTake(), video));
    EXPECT_FALSE(silent.contains(u"atrim"_s));
    EXPECT_TRUE(silent.endsWith(u"[v0][v1][v2]concat=n=3:v=1:a=0[v]\n"_s));
}

// No name can become an option or another protocol: every path is a file URL, and FFmpeg never overwrites.
TEST(RoughCut, FfmpegArgumentsKeepEveryPathAFile) {
    const QStringList arguments =
        FfmpegCut::arguments(u"-i.mkv"_s, u"/tmp/w/cut filter"_s, u"/tmp/w/c.ffmetadata"_s,
                             u"/v/out -y.tmp"_s, FfmpegCut::containerFor(u"/v/a.MP4"_s), true);
    EXPECT_TRUE(arguments.contains(u"-n"_s));
    EXPECT_FALSE(arguments.contains(u"-y"_s));
    EXPECT_TRUE(arguments.contains(ffmpegFileUrl(u"-i.mkv"_s)));
    EXPECT_TRUE(ffmpegFileUrl(u"-i.mkv"_s).startsWith(u"file:/"_s));
    EXPECT_EQ(arguments.last(), u"file:/v/out -y.tmp"_s);
    EXPECT_EQ(arguments.at(arguments.size() - 2), u"mp4"_s);
    for (const QString& argument : arguments)
        EXPECT_FALSE(argument.startsWith(u"-"_s) && argument.contains(u'/')) << argument.toStdString();
    EXPECT_EQ(FfmpegCut::containerFor(u"/v/a.webm"_s).suffix, u".mkv"_s);
    EXPECT_EQ(FfmpegCut::containerFor(u"/v/a.mov"_s).muxer, u"mov"_s);
    EXPECT_FALSE(FfmpegCut::arguments(u"a"_s, u"b"_s, u"c"_s, u"d"_s, {}, false).contains(u"[a]"_s));
}

TEST(RoughCut, FfmpegProgressLinesTable) {
    const struct {
        QByteArray line;
        std::optional<double> seconds;
    } cases[] = {
        {"out_time_us=1500000", 1.5},      {"out_time_ms=2500000", 2.5},
        {"out_time_us=N/A", std::nullopt}, {"out_time=00:00:01.500000", std::nullopt},
        {"progress=end", std::nullopt},    {"frame=12", std::nullopt},
        {"out_time_us=-5", std::nullopt},  {"out_time_us=3000000\n", 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FfmpegCut::progressSeconds(c.line), c.seconds) << c.line.constData();
}

// What ffprobe says of a file, as this version prints it for Matroska (no frame count), MP4 (a count) and a
// file with a cover picture before its video.
TEST(RoughCut, VideoFormatFromFfprobeTable) {
    const struct {
        const char* name;
        QByteArray json;
        std::optional<VideoFormat> format;
        QString error;
    } cases[] = {
        {"matroska",
         R"({"streams":[{"codec_type":"video","width":1280,"height":720,"sample_aspect_ratio":"1:1","r_frame_rate":"30/1","avg_frame_rate":"30/1","start_time":"0.023000","disposition":{"attached_pic":0}},{"codec_type":"audio","r_frame_rate":"0/0","start_time":"0.000000","disposition":{"attached_pic":0}}],"format":{"start_time":"0.000000","duration":"6.023000"}})",
         VideoFormat{1280, 720, 30, 1, 1, 1, 180, 0.023, true},
         {}},
        {"mp4 at 29.97 without sound",
         R"({"streams":[{"codec_type":"video","width":720,"height":576,"sample_aspect_ratio":"16:15","r_frame_rate":"30000/1001","avg_frame_rate":"30000/1001","start_time":"0.000000","duration":"10.010000","nb_frames":"300","disposition":{"attached_pic":0}}],"format":{"start_time":"0.000000","duration":"10.010000"}})",
         VideoFormat{720, 576, 30000, 1001, 16, 15, 300, 0, false},
         {}},
        {"a cover picture first",
         R"({"streams":[{"codec_type":"video","width":300,"height":300,"r_frame_rate":"90000/1","disposition":{"attached_pic":1}},{"codec_type":"video","width":640,"height":360,"sample_aspect_ratio":"N/A","r_frame_rate":"25/1","duration":"2.000000","disposition":{"attached_pic":0}}],"format":{"duration":"2.000000"}})",
         VideoFormat{640, 360, 25, 1, 1, 1, 50, 0, false},
         {}},
        {"sound only", R"({"streams":[{"codec_type":"audio"}],"format":{"duration":"3.0"}})", std::nullopt,
         u"The file “/v/x.mkv” holds no video."_s},
        {"no frame rate",
         R"({"streams":[{"codec_type":"video","width":640,"height":360,"r_frame_rate":"0/0","avg_frame_rate":"0/0"}],"format":{}})",
         std::nullopt, u"The video in “/v/x.mkv” has no frame rate or size that can be read."_s},
        {"not ffprobe's output", "garbage", std::nullopt, u"The file “/v/x.mkv” holds no video."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = VideoFormat::fromProbe(c.json, u"/v/x.mkv"_s);
        ASSERT_EQ(read.has_value(), c.format.has_value()) << (read ? "" : qPrintable(read.error().message));
        if (!read) {
            EXPECT_EQ(read.error().message, c.error);
            continue;
        }
        EXPECT_EQ(read->width, c.format->width);
        EXPECT_EQ(read->height, c.format->height);
        EXPECT_EQ(read->frameRateNumerator, c.format->frameRateNumerator);
        EXPECT_EQ(read->frameRateDenominator, c.format->frameRateDenominator);
        EXPECT_EQ(read->sampleAspectNumerator, c.format->sampleAspectNumerator);
        EXPECT_EQ(read->sampleAspectDenominator, c.format->sampleAspectDenominator);
        EXPECT_EQ(read->frames, c.format->frames);
        EXPECT_DOUBLE_EQ(read->videoStart, c.format->videoStart);
        EXPECT_EQ(read->hasAudio, c.format->hasAudio);
    }
    EXPECT_EQ(VideoFormat::probeArguments(u"-x.mkv"_s).last(), ffmpegFileUrl(u"-x.mkv"_s));
}
