#include "core/Chapters.h"
#include "tests/support/TakeSamples.h"
#include "tests/support/TestLibrary.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray expected(const QString& name) {
    QFile file(QStringLiteral(PACEWELL_TEST_DATA "/chapters/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

// Without pauses the second chapter's end and the third's start move back by the 30 s paused in it.
TEST(Chapters, FromATakeLeaveOutPausesUnlessKept) {
    const Take take = longTake();
    const QList<Chapter> left = Chapters::fromTake(take);
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ((QList<double>{left[0].start, left[1].start, left[2].start}),
              (QList<double>{0, 605.25, 3635.5}));
    EXPECT_EQ(left[2].end, 4570);
    const QList<Chapter> kept = Chapters::fromTake(take, true);
    EXPECT_EQ((QList<double>{kept[0].start, kept[1].start, kept[2].start}),
              (QList<double>{0, 605.25, 3665.5}));
    EXPECT_EQ(kept[2].end, 4600);
    EXPECT_EQ(kept[1].title, take.sections[1].title);
}

TEST(Chapters, FromAScriptsPlan) {
    const Recording script = makeRecording(3, 20);
    const QList<Chapter> chapters = Chapters::fromRecording(script);
    ASSERT_EQ(chapters.size(), 3);
    EXPECT_EQ(chapters[2].start, 40);
    EXPECT_EQ(chapters[2].end, 60);
    EXPECT_EQ(chapters[1].title, script.cues[1].title);
}

// Each format against a hand-written file: times past an hour, escaped syntax, non-ASCII titles.
TEST(Chapters, FormatsMatchHandWrittenFiles) {
    const Take take = longTake();
    const QList<Chapter> chapters = Chapters::fromTake(take);
    EXPECT_EQ(Chapters::youtube(chapters).toUtf8(), expected(u"long.youtube.txt"_s));
    EXPECT_EQ(Chapters::webVtt(chapters).toUtf8(), expected(u"long.vtt"_s));
    EXPECT_EQ(Chapters::ffmetadata(chapters, take.scriptTitle).toUtf8(), expected(u"long.ffmetadata"_s));
    EXPECT_EQ(Chapters::podcastJson(chapters), expected(u"long.chapters.json"_s));
}

TEST(Chapters, YouTubeWarningsTable) {
    const struct {
        const char* name;
        QList<Chapter> chapters;
        QStringList expected;
    } cases[] = {
        {"enough, all long enough", {{0, 10, u"A"_s}, {10, 20, u"B"_s}, {20, 30, u"C"_s}}, {}},
        {"two chapters",
         {{0, 10, u"A"_s}, {10, 20, u"B"_s}},
         {u"YouTube shows chapters only when there are at least 3; this list has 2."_s}},
        {"one chapter",
         {{0, 30, u"A"_s}},
         {u"YouTube shows chapters only when there are at least 3; this list has 1."_s}},
        {"one short in whole seconds: 9.5 s apart, listed 9 s apart",
         {{0, 10.25, u"A"_s}, {10.25, 19.75, u"B"_s}, {19.75, 40, u"C"_s}},
         {u"YouTube needs every chapter to last at least 10 seconds; shorter: \u201cB\u201d (9 s)."_s}},
        {"a short last chapter",
         {{0, 10, u"A"_s}, {10, 20, u"B"_s}, {20, 29.5, u"C"_s}},
         {u"YouTube needs every chapter to last at least 10 seconds; shorter: \u201cC\u201d (9 s)."_s}},
        {"many short: one sentence naming the first three",
         {{0, 2, u"A"_s}, {2, 4, u"B"_s}, {4, 6, u"C"_s}, {6, 8, u"D"_s}, {8, 30, u"E"_s}},
         {u"YouTube needs every chapter to last at least 10 seconds; 4 are shorter, among them "
          u"\u201cA\u201d (2 s), \u201cB\u201d (2 s), \u201cC\u201d (2 s)."_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Chapters::youtubeWarnings(c.chapters), c.expected) << c.name;
}

// A chapter lasts from its listed start to the next one's, each time with its fraction dropped: one rule
// for the warnings and the take sheet, whose lengths add up to the listed end.
TEST(Chapters, ListedLengthsTable) {
    const struct {
        const char* name;
        QList<Chapter> chapters;
        QList<qint64> lengths;
    } cases[] = {
        {"whole seconds", {{0, 10, u"A"_s}, {10, 30, u"B"_s}}, {10, 20}},
        {"half a second first", {{0, 0.5, u"A"_s}, {0.5, 20.5, u"B"_s}}, {0, 20}},
        {"fractions on both sides",
         {{0, 10.25, u"A"_s}, {10.25, 19.75, u"B"_s}, {19.75, 40.9, u"C"_s}},
         {10, 9, 21}},
        {"a first start after zero counts from 0:00", {{0.4, 5.2, u"A"_s}, {5.2, 9.99, u"B"_s}}, {5, 4}},
        {"only a fraction", {{0, 0.8, u"A"_s}}, {0}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<qint64> lengths = Chapters::listedLengths(c.chapters);
        EXPECT_EQ(lengths, c.lengths);
        if (!c.chapters.isEmpty())
            EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), qint64(0)),
                      qint64(std::floor(c.chapters.last().end)));
    }
}

TEST(Chapters, SavesAFileInOneStep) {
    TestLibrary folder;
    const QString path = folder.folder() + u"/chapters.vtt"_s;
    ASSERT_TRUE(Chapters::save(path, "WEBVTT\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "WEBVTT\n");
    const auto blocked = Chapters::save(folder.folder() + u"/missing/chapters.vtt"_s, "x");
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().message.startsWith(u"Could not write"_s));
}
