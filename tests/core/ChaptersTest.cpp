/*
 * Checks how chapters are made from a take, a take's video or a script's plan, and how they are
 * written, measured and saved. Most timeline tests build a take with onVideo(), run it through
 * Chapters and reduce the result with simple() to short rows that compare and print easily. The
 * format tests compare the output for longTake() with stored files, so a change to that sample
 * means changing those files as well as the numbers here.
 */
#include "core/Chapters.h"
#include "tests/support/TakeSamples.h"
#include "tests/support/TestLibrary.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <ostream>
#include <string_view>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// A missing file ends the whole run through qFatal(), so it can't be mistaken for an empty
// expected text.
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
    // With `true` the pauses stay in. The second start is 605.25 either way, as the pause comes
    // after it; the third start and the end are 30 s later.
    const QList<Chapter> kept = Chapters::fromTake(take, true);
    EXPECT_EQ((QList<double>{kept[0].start, kept[1].start, kept[2].start}),
              (QList<double>{0, 605.25, 3665.5}));
    EXPECT_EQ(kept[2].end, 4600);
    EXPECT_EQ(kept[1].title, take.sections[1].title);
}

namespace {

// A take of sections "A", "B", "C" whose stays (section, start and end in the video) are `stays`.
Take onVideo(const QList<std::tuple<int, double, double>>& stays) {
    // On the take's own clock each stay lasts one second, whatever its span in the video. The two
    // timelines thus differ, and a chapter timed by the wrong one shows up in the numbers.
    Take take;
    take.sections = {{QUuid::createUuid(), u"A"_s, 10},
                     {QUuid::createUuid(), u"B"_s, 20},
                     {QUuid::createUuid(), u"C"_s, 30}};
    double at = 0;
    for (const auto& [section, start, end] : stays) {
        take.entries.append({section, at, 0, 0, at + 1, TakeExit::Next, VideoSpan{start, end}});
        at += 1;
    }
    return take;
}

struct Expected {
    const char* title;
    double start;
    double end;
};

// Any title but "A" and "B" becomes "C", so titles are told apart only for takes made by
// onVideo().
QList<Expected> simple(const QList<Chapter>& chapters) {
    QList<Expected> list;
    for (const Chapter& chapter : chapters)
        list.append({chapter.title == u"A"_s   ? "A"
                     : chapter.title == u"B"_s ? "B"
                                               : "C",
                     chapter.start, chapter.end});
    return list;
}

// Compares the titles' text, not their pointers, and the times exactly, which works because they
// are copied or are whole numbers. It and PrintTo() stand in the namespace of Expected, where
// GoogleTest finds them by argument-dependent lookup.
bool operator==(const Expected& a, const Expected& b) {
    return std::string_view(a.title) == b.title && a.start == b.start && a.end == b.end;
}

// A failed comparison prints rows like "A 0-10" instead of raw bytes.
void PrintTo(const Expected& e, std::ostream* out) {
    *out << e.title << " " << e.start << "-" << e.end;
}

} // namespace

// On the video's timeline a section's chapter starts where its kept attempt, by default its last stay, that
// the video shows began.
TEST(Chapters, OnTheVideoTable) {
    // A stay whose start and end are equal is one the video does not show, and it makes no
    // chapter. Each chapter runs to the start of the next, so in the retake case A starts at 6,
    // its second stay, and the video's first 6 seconds belong to no chapter.
    const struct {
        const char* name;
        QList<std::tuple<int, double, double>> stays;
        // Where the last chapter ends: 65 stretches C from 60 to 65, while nullopt leaves it at
        // its stay's own end, 60.
        std::optional<double> videoEnd;
        QList<Expected> chapters;
    } cases[] = {
        {"straight through, to the video's end",
         {{0, 0, 10}, {1, 10, 30}, {2, 30, 60}},
         65,
         {{"A", 0, 10}, {"B", 10, 30}, {"C", 30, 65}}},
        {"without the video's end the last stay ends it",
         {{0, 0, 10}, {1, 10, 30}, {2, 30, 60}},
         std::nullopt,
         {{"A", 0, 10}, {"B", 10, 30}, {"C", 30, 60}}},
        {"a retake: the last stay of each section counts",
         {{0, 0, 4}, {1, 4, 6}, {0, 6, 16}, {1, 16, 36}, {2, 36, 66}},
         66,
         {{"A", 6, 16}, {"B", 16, 36}, {"C", 36, 66}}},
        {"a section left before the recording began is not in it",
         {{0, 0, 0}, {1, 0, 12}, {2, 12, 42}},
         42,
         {{"B", 0, 12}, {"C", 12, 42}}},
        {"a section skipped while the video was paused is not in it",
         {{0, 0, 10}, {1, 10, 10}, {2, 10, 40}},
         40,
         {{"A", 0, 10}, {"C", 10, 40}}},
        {"a section entered after the video ended is not in it",
         {{0, 0, 10}, {1, 10, 25}, {2, 25, 25}},
         25,
         {{"A", 0, 10}, {"B", 10, 25}}},
        {"a later stay the video does not show leaves the earlier one",
         {{0, 0, 10}, {1, 10, 20}, {0, 20, 20}, {2, 20, 50}},
         50,
         {{"A", 0, 10}, {"B", 10, 20}, {"C", 20, 50}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(simple(Chapters::onVideo(onVideo(c.stays), c.videoEnd)), c.chapters) << c.name;
}

// The attempt the user kept marks its section, not a later one; and passing through a section on the way back
// to another, paused all along, is no attempt at it.
TEST(Chapters, OnTheVideoTheKeptAttemptMarksItsSection) {
    // By default A takes its last stay, 42-60. B's last stay, 40-42, is passed over as paused, so
    // B keeps 14-30. C then runs from 30 to the next chapter's start at 42, over the stay that was
    // passed over.
    Take take = onVideo({{0, 0, 4}, {0, 4, 14}, {1, 14, 30}, {2, 30, 40}, {1, 40, 42}, {0, 42, 60}});
    // One second is the whole length onVideo() gives a stay on the take's clock, so this one was
    // paused from start to end.
    take.entries[4].pausedSeconds = 1;
    EXPECT_EQ(simple(Chapters::onVideo(take, 60)),
              (QList<Expected>{{"B", 14, 30}, {"C", 30, 42}, {"A", 42, 60}}));
    // The argument is the place in `entries`, not a section: entry 1 is A's stay at 4-14. With A
    // no longer at 42, C runs on to the video's end at 60.
    take.keep(1);
    EXPECT_EQ(simple(Chapters::onVideo(take, 60)),
              (QList<Expected>{{"A", 4, 14}, {"B", 14, 30}, {"C", 30, 60}}));
}

// Exported, a take with a video is on the video's timeline, where pauses are what the video holds.
TEST(Chapters, ATakeIsExportedOnItsVideoWhenItHasOne) {
    // No stay here has a span in a video, so ofTake() must give just what fromTake() gives with
    // the same flag.
    const Take plain = longTake();
    EXPECT_FALSE(plain.onVideo());
    EXPECT_EQ(simple(Chapters::ofTake(plain, true)), simple(Chapters::fromTake(plain, true)));
    const Take linked = onVideo({{0, 0, 10}, {1, 10, 30}});
    EXPECT_TRUE(linked.onVideo());
    EXPECT_EQ(simple(Chapters::ofTake(linked)), (QList<Expected>{{"A", 0, 10}, {"B", 10, 30}}));
}

TEST(Chapters, FromAScriptsPlan) {
    // Three sections of 20 seconds each: the third starts at 2 × 20 = 40 and ends at 60.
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
    // The comparison is byte for byte, so line ends and a final newline count too.
    EXPECT_EQ(Chapters::youtube(chapters).toUtf8(), expected(u"long.youtube.txt"_s));
    EXPECT_EQ(Chapters::webVtt(chapters).toUtf8(), expected(u"long.vtt"_s));
    EXPECT_EQ(Chapters::ffmetadata(chapters, take.scriptTitle).toUtf8(), expected(u"long.ffmetadata"_s));
    EXPECT_EQ(Chapters::podcastJson(chapters), expected(u"long.chapters.json"_s));
}

TEST(Chapters, YouTubeWarningsTable) {
    // The limits are 3 chapters and 10 seconds, and exactly 10 passes. Lengths are counted between
    // whole seconds: 10.25 to 19.75 is listed as 10 to 19, hence 9 s. When more than three are
    // short, the sentence gives their number and names the first three.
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
    // With fractions on both sides, the times 10.25, 19.75 and 40.9 drop to 10, 19 and 40, which
    // gives 10, 9 and 21. Rounding each length by itself would not always add up to the listed
    // end.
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
        // last() needs at least one chapter, so the empty case checks only that the lengths are
        // empty.
        if (!c.chapters.isEmpty()) {
            // The differences cancel out down to the last end: 5 + 4 = 9 for an end at 9.99. The
            // qint64(0) makes the sum a 64-bit one.
            EXPECT_EQ(std::accumulate(lengths.begin(), lengths.end(), qint64(0)),
                      qint64(std::floor(c.chapters.last().end)));
        }
    }
}

TEST(Chapters, SavesAFileInOneStep) {
    TestLibrary folder;
    const QString path = folder.folder() + u"/chapters.vtt"_s;
    ASSERT_TRUE(Chapters::save(path, "WEBVTT\n"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "WEBVTT\n");
    // save() does not make a missing folder; it reports the failure, and the message is read only
    // once the result is known to be an error.
    const auto blocked = Chapters::save(folder.folder() + u"/missing/chapters.vtt"_s, "x");
    ASSERT_FALSE(blocked);
    EXPECT_TRUE(blocked.error().message.startsWith(u"Could not write"_s));
}
