#include "library/CutRender.h"
#include "core/MltProject.h"
#include "library/VideoProbe.h"
#include "tests/support/TakeSamples.h"
#include "tests/support/TestLibrary.h"
#include "tests/support/TestVideo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// A rough cut of a small synthetic video, made with FFmpeg's test source, read, rendered and played back by
// the real tools. Skipped where FFmpeg is not installed; the melt check where melt is not.
namespace {

constexpr double frame = 1.0 / 30;

struct Rendering : ::testing::Test {
    QTemporaryDir folder;
    // Spaces, quotes and letters beyond ASCII on the way to the video, as a user's folder may have them.
    QString videos = folder.filePath(u"Videos \u201eZ\u00fcrich\u201c 'take'"_s);
    QString video = videos + u"/-take 1 \u00e9t\u00e9.mkv"_s;

    void SetUp() override {
        if (!TestVideo::toolsInstalled())
            GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
        ASSERT_TRUE(QDir().mkpath(videos));
        const QString made = TestVideo::make(video);
        ASSERT_TRUE(made.isEmpty()) << made.toStdString();
    }
    // The frames of the file's video, counted by decoding them, and its chapters.
    static QJsonObject probe(const QString& path) {
        return QJsonDocument::fromJson(
                   TestVideo::run(u"ffprobe"_s,
                                  {u"-v"_s, u"error"_s, u"-count_frames"_s, u"-show_chapters"_s,
                                   u"-show_entries"_s,
                                   u"stream=codec_type,nb_read_frames:stream_tags=DURATION:format=duration"_s,
                                   u"-of"_s, u"json"_s, u"file:"_s + path}))
            .object();
    }
    static QJsonObject videoStream(const QJsonObject& probe) {
        for (const QJsonValue& stream : probe[u"streams"_s].toArray())
            if (stream[u"codec_type"_s].toString() == u"video")
                return stream.toObject();
        return {};
    }
    static qint64 videoFrames(const QJsonObject& probe) {
        return videoStream(probe)[u"nb_read_frames"_s].toString().toLongLong();
    }
    // The video's own length as the file states it ("00:00:03.800000000").
    static double videoSeconds(const QJsonObject& probe) {
        const QStringList parts = videoStream(probe)[u"tags"_s][u"DURATION"_s].toString().split(u':');
        return parts.size() == 3 ? parts[0].toDouble() * 3600 + parts[1].toDouble() * 60 + parts[2].toDouble()
                                 : -1;
    }
    VideoFormat format() const {
        const auto read = await(VideoProbe::read(video));
        if (!read)
            qFatal("%s", qPrintable(read.error().message));
        return *read;
    }
    // Three sections said on the video, the first twice: kept attempts at 0.5–1.5, 2.0–3.2 and 3.3–3.9 s.
    RoughCut cut() const {
        Take take = longTake();
        take.entries = {{0, 0, 0, 0, 0.3, TakeExit::Retake, VideoSpan{0.2, 0.5}},
                        {0, 0.3, 0, 0, 1.3, TakeExit::Next, VideoSpan{0.5, 1.5}},
                        {1, 1.3, 0, 0, 2.5, TakeExit::Next, VideoSpan{2, 3.2}},
                        {2, 2.5, 0, 0, 3.1, TakeExit::EndOfTake, VideoSpan{3.3, 3.9}}};
        auto made = RoughCut::of(take, format(), 0.3);
        if (!made)
            qFatal("%s", qPrintable(made.error().message));
        return *made;
    }
    // A stand-in for FFmpeg: a shell script that does `body` with the output file as $out.
    QString fakeFfmpeg(const QByteArray& body) const {
        static int made = 0;
        const QString path = folder.filePath(u"fake-ffmpeg-%1"_s.arg(++made));
        writeTestFile(path, "#!/bin/sh\nfor out; do :; done\nout=${out#file:}\n" + body + '\n');
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QStringList filesBesideTheVideo() const {
        return QDir(videos).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
};

} // namespace

TEST_F(Rendering, ReadsTheVideosFormat) {
    const VideoFormat read = format();
    EXPECT_EQ(read.width, 160);
    EXPECT_EQ(read.height, 120);
    EXPECT_EQ(read.framesPerSecond(), 30);
    EXPECT_EQ(read.frames, 120);
    EXPECT_TRUE(read.hasAudio);

    const auto missing = await(VideoProbe::read(video, folder.filePath(u"no-ffprobe"_s)));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message,
              u"Reading the video needs ffprobe, which comes with FFmpeg: install the "
              u"ffmpeg package and try again."_s);
    const auto notAVideo = await(VideoProbe::read(folder.filePath(u"nothing.mkv"_s)));
    ASSERT_FALSE(notAVideo);
    EXPECT_TRUE(notAVideo.error().message.startsWith(u"Could not read the video “"_s))
        << qPrintable(notAVideo.error().message);
}

// The rendered cut lasts as long as the kept attempts and their handles, to the frame, holds the cut's
// chapters, and goes into a new file beside the video, the first free name, never over one that is there.
TEST_F(Rendering, RendersTheCutIntoANewFileBesideTheVideo) {
    const RoughCut cut = this->cut();
    const QString stem = videos + u"/take rough cut"_s;
    writeTestFile(stem + u".mkv"_s, "someone's own");
    CutRender render;
    QSignalSpy progress(&render, &CutRender::progressed);
    QSignalSpy rendered(&render, &CutRender::rendered);
    QSignalSpy failed(&render, &CutRender::failed);
    render.start(cut, video, stem);
    EXPECT_TRUE(render.rendering());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !render.rendering(); }, 60000));
    ASSERT_EQ(failed.count(), 0) << qPrintable(failed[0][0].toString());
    ASSERT_EQ(rendered.count(), 1);
    const QString path = rendered[0][0].toString();
    EXPECT_EQ(path, stem + u" 2.mkv"_s);
    EXPECT_EQ(readTestFile(stem + u".mkv"_s), "someone's own");

    const QJsonObject probed = probe(path);
    EXPECT_NEAR(double(videoFrames(probed)), double(cut.frames()), 1.0);
    EXPECT_NEAR(videoSeconds(probed), cut.frames() * frame, frame);
    EXPECT_NEAR(probed[u"format"_s][u"duration"_s].toString().toDouble(), cut.frames() * frame, frame)
        << "the sound is cut with the picture";
    const QJsonArray chapters = probed[u"chapters"_s].toArray();
    const QList<Chapter> expected = cut.chapters();
    ASSERT_EQ(chapters.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(chapters[i][u"tags"_s][u"title"_s].toString(), expected[i].title);
        EXPECT_NEAR(chapters[i][u"start_time"_s].toString().toDouble(), expected[i].start, 0.001);
    }
    ASSERT_FALSE(progress.isEmpty());
    double last = 0;
    for (const QList<QVariant>& step : progress) {
        EXPECT_GE(step[0].toDouble(), last);
        last = step[0].toDouble();
    }
    EXPECT_EQ(last, 1);
    EXPECT_EQ(filesBesideTheVideo(),
              (QStringList{u"-take 1 été.mkv"_s, u"take rough cut 2.mkv"_s, u"take rough cut.mkv"_s}))
        << "no temporary file is left";
}

// melt opens the project and renders it: the picture as long as the cut, to the frame. (Its sound may run
// on for a few hundredths of a second: melt fills its last block of sound.)
TEST_F(Rendering, MeltRendersTheProject) {
    if (QStandardPaths::findExecutable(u"melt"_s).isEmpty())
        GTEST_SKIP() << "melt is not installed";
    const RoughCut cut = this->cut();
    const QString project = videos + u"/take rough cut.mlt"_s;
    writeTestFile(project, MltProject::encode(cut, video, u"Demo, rough cut"_s));
    const QString out = folder.filePath(u"melted.mkv"_s);
    TestVideo::run(u"melt"_s, {u"-quiet"_s, project, u"-consumer"_s, u"avformat:"_s + out,
                               u"vcodec=libx264"_s, u"preset=ultrafast"_s, u"acodec=aac"_s});
    const QJsonObject probed = probe(out);
    EXPECT_NEAR(double(videoFrames(probed)), double(cut.frames()), 1.0);
    EXPECT_NEAR(videoSeconds(probed), cut.frames() * frame, frame);
}

// Cancelling stops FFmpeg and removes what it wrote; nothing takes the cut's name.
TEST_F(Rendering, ACancelledRenderLeavesNothing) {
    CutRender render(fakeFfmpeg("echo partial > \"$out\"\necho out_time_us=500000\nexec sleep 30"));
    QSignalSpy progress(&render, &CutRender::progressed);
    QSignalSpy cancelled(&render, &CutRender::cancelled);
    QSignalSpy failed(&render, &CutRender::failed);
    render.start(cut(), video, videos + u"/take rough cut"_s);
    ASSERT_TRUE(progress.wait(10000));
    EXPECT_NEAR(progress[0][0].toDouble(), 0.5 / (cut().frames() * frame), 1e-9);
    EXPECT_EQ(filesBesideTheVideo().size(), 2) << "the partial file is there while it renders";
    render.cancel();
    ASSERT_TRUE(cancelled.count() == 1 || cancelled.wait(10000));
    EXPECT_FALSE(render.rendering());
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(filesBesideTheVideo(), QStringList{u"-take 1 été.mkv"_s});
}

// Without FFmpeg, or when it fails, one sentence says so and nothing is left beside the video.
TEST_F(Rendering, SaysWhyThereIsNoCut) {
    const struct {
        const char* name;
        QString program;
        QString sentence;
    } cases[] = {
        {"not installed", folder.filePath(u"no-ffmpeg"_s),
         u"Rendering needs FFmpeg, which is not installed: install the ffmpeg package and try again."_s},
        {"fails", fakeFfmpeg("echo half > \"$out\"\necho 'Unknown encoder libx264.' >&2\nexit 1"),
         u"FFmpeg could not render the cut: Unknown encoder libx264."_s},
        {"killed", fakeFfmpeg("kill -9 $$"), u"FFmpeg stopped before the cut was complete."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CutRender render(c.program);
        QSignalSpy failed(&render, &CutRender::failed);
        render.start(cut(), video, videos + u"/take rough cut"_s);
        ASSERT_TRUE(failed.count() == 1 || failed.wait(10000));
        EXPECT_EQ(failed[0][0].toString().toStdString(), c.sentence.toStdString());
        EXPECT_FALSE(render.rendering());
        EXPECT_EQ(filesBesideTheVideo(), QStringList{u"-take 1 été.mkv"_s});
    }
}
