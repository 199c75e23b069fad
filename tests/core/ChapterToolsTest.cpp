/*
 * Writes chapter files with Chapters, then has ffmpeg and ffprobe read them, so that a parser
 * independent of this program judges the syntax. The ffmetadata test muxes a file into a small
 * generated video and lists the chapters found in it; the WebVTT test converts a file to SRT and
 * compares the whole text. Both work in the fixture's own folder.
 */
#include "core/Chapters.h"
#include "tests/support/TakeSamples.h"
#include "tests/support/TestLibrary.h"
#include "tests/support/TestVideo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// The chapter files as FFmpeg itself reads them. Skipped where FFmpeg is not installed.
namespace {

struct ChapterTools : ::testing::Test {
    TestLibrary folder;

    // A skip in SetUp() keeps the test body from running at all.
    void SetUp() override {
        if (!TestVideo::toolsInstalled())
            GTEST_SKIP() << "ffmpeg and ffprobe are not installed";
    }
    QString file(const QString& name) const { return folder.folder() + u'/' + name; }
    // ASSERT_TRUE works only in a function returning void, and ends only this helper: after a
    // failed save the test goes on, already marked as failed.
    void save(const QString& name, const QString& text) const {
        ASSERT_TRUE(Chapters::save(file(name), text.toUtf8()));
    }
    static QByteArray run(const QString& program, const QStringList& arguments) {
        return TestVideo::run(program, arguments);
    }
};

// The long take's titles, on times scaled into a three-second video.
QList<Chapter> scaled() {
    // Quarters and halves of a second are exact in binary and in the tools' decimal output, so the
    // times can be compared without a tolerance.
    const Take take = longTake();
    return {{0, 1.25, take.sections[0].title},
            {1.25, 2.5, take.sections[1].title},
            {2.5, 3, take.sections[2].title}};
}

} // namespace

TEST_F(ChapterTools, MetadataFileMuxesIntoAVideosChapters) {
    const QList<Chapter> chapters = scaled();
    save(u"chapters.txt"_s, Chapters::ffmetadata(chapters, longTake().scriptTitle));
    // Input 0 is the generated picture, input 1 the chapter file. The maps take the video from 0
    // and both the title and the chapters from 1.
    run(u"ffmpeg"_s,
        {u"-v"_s, u"error"_s, u"-f"_s, u"lavfi"_s, u"-i"_s, u"testsrc=duration=3:size=32x32:rate=5"_s,
         u"-f"_s, u"ffmetadata"_s, u"-i"_s, file(u"chapters.txt"_s), u"-map"_s, u"0:v"_s, u"-map_metadata"_s,
         u"1"_s, u"-map_chapters"_s, u"1"_s, u"-c:v"_s, u"mpeg4"_s, file(u"take.mkv"_s)});
    const QJsonObject probe =
        QJsonDocument::fromJson(
            run(u"ffprobe"_s, {u"-v"_s, u"error"_s, u"-show_chapters"_s, u"-show_entries"_s, u"format_tags"_s,
                               u"-of"_s, u"json"_s, file(u"take.mkv"_s)}))
            .object();
    EXPECT_EQ(probe[u"format"_s][u"tags"_s][u"title"_s].toString(), longTake().scriptTitle);
    const QJsonArray listed = probe[u"chapters"_s].toArray();
    // Stops here on a different count, since the loop indexes both lists alike.
    ASSERT_EQ(listed.size(), chapters.size());
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        const QJsonObject chapter = listed[i].toObject();
        // ffprobe gives times as strings in seconds, such as "1.250000".
        EXPECT_DOUBLE_EQ(chapter[u"start_time"_s].toString().toDouble(), chapters[i].start) << i;
        EXPECT_DOUBLE_EQ(chapter[u"end_time"_s].toString().toDouble(), chapters[i].end) << i;
        EXPECT_EQ(chapter[u"tags"_s][u"title"_s].toString(), chapters[i].title) << i;
    }
}

// Read as subtitles, the cues come back with their times, and the titles as written before escaping.
TEST_F(ChapterTools, WebVttReadsAsSubtitles) {
    const QList<Chapter> chapters = Chapters::fromTake(longTake());
    save(u"chapters.vtt"_s, Chapters::webVtt(chapters));
    const QString srt = QString::fromUtf8(
        run(u"ffmpeg"_s, {u"-v"_s, u"error"_s, u"-i"_s, file(u"chapters.vtt"_s), u"-f"_s, u"srt"_s, u"-"_s}));
    // SRT numbers its cues from 1 and puts a comma before the milliseconds. The take's 605.25 s
    // become 00:10:05,250, its 3635.5 s become 01:00:35,500, and its end at 4570 s becomes
    // 01:16:10,000.
    EXPECT_EQ(srt, u"1\n00:00:00,000 --> 00:10:05,250\nIntro: <b> & \"c\" --> d\n\n"
                   "2\n00:10:05,250 --> 01:00:35,500\n\u00dcber = Stra\u00dfe; #1 \\ back\n\n"
                   "3\n01:00:35,500 --> 01:16:10,000\n\u65e5\u672c\u8a9e second line\n\n"_s);
}
