#include "core/Take.h"
#include "tests/support/TakeSamples.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A script matching the sample take's sections, with a fourth the take never reached.
Recording planOf(const Take& take) {
    Recording script{take.scriptId, take.scriptTitle, {}};
    // The script shares the identifiers of the take's sections, while the extra section below gets
    // a new one that the take does not know.
    for (const TakeSection& section : take.sections)
        script.cues.append({section.id, section.title, section.plannedSeconds, u"Read this"_s});
    script.cues.append({QUuid::createUuid(), u"Unreached"_s, 42, u""_s});
    return script;
}

} // namespace

// The take's totals count every stay; a section's played time is that of its kept attempt alone.
TEST(Take, TotalsOverEveryStay) {
    Take take = longTake();
    take.entries.append({1, 4600, 0, 0, 4610.5, TakeExit::EndOfTake});
    EXPECT_EQ(take.duration(), 4610.5);
    EXPECT_EQ(take.pausedSeconds(), 30);
    EXPECT_EQ(take.plannedSeconds(), 4500);
    EXPECT_EQ(take.playedSeconds(1), 10.5);
    take.keep(1);
    EXPECT_EQ(take.playedSeconds(1), 3665.5 - 605.25 - 30);
}

// Each stay a section was played in is an attempt at it; passing through on the way elsewhere is none. The
// last attempt is kept until the user keeps another, and only an attempt can be kept.
TEST(Take, AttemptsAndTheKeptOneTable) {
    Take take = longTake();
    take.entries = {
        {0, 0, 0, 0, 4, TakeExit::Retake},         // 0: flubbed
        {0, 4, 0, 0, 14, TakeExit::Jump},          // 1
        {1, 14, 2, 0, 16, TakeExit::Jump},         // 2: paused as it was entered, left unplayed
        {2, 16, 1, 0, 30, TakeExit::Jump},         // 3
        {1, 30, 0.5, 0, 40.5, TakeExit::Retake},   // 4: back, played 10 s
        {1, 40.5, 0, 3, 75.5, TakeExit::Next},     // 5: held 3 s at zero
        {2, 75.5, 0, 0, 75.5, TakeExit::EndOfTake} // 6: the take ended as it came in
    };
    const struct {
        std::optional<qsizetype> keep;
        bool kept;
        QList<QList<qsizetype>> attempts;
        QList<std::optional<qsizetype>> keptOnes;
        QList<double> played;
    } cases[] = {
        {std::nullopt, false, {{0, 1}, {4, 5}, {3}}, {1, 5, 3}, {10, 35, 13}},
        {0, true, {{0, 1}, {4, 5}, {3}}, {0, 5, 3}, {4, 35, 13}},
        {4, true, {{0, 1}, {4, 5}, {3}}, {1, 4, 3}, {10, 10, 13}},
        {2, false, {{0, 1}, {4, 5}, {3}}, {1, 5, 3}, {10, 35, 13}},
        {6, false, {{0, 1}, {4, 5}, {3}}, {1, 5, 3}, {10, 35, 13}},
        {7, false, {{0, 1}, {4, 5}, {3}}, {1, 5, 3}, {10, 35, 13}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keep.value_or(-1));
        Take changed = take;
        if (c.keep) {
            EXPECT_EQ(changed.keep(*c.keep), c.kept);
        }
        for (int section = 0; section < 3; ++section) {
            EXPECT_EQ(changed.attempts(section), c.attempts.at(section)) << section;
            EXPECT_EQ(changed.keptAttempt(section), c.keptOnes.at(section)) << section;
            EXPECT_EQ(changed.playedSeconds(section), c.played.at(section)) << section;
        }
    }
    // Keeping another attempt of the same section takes the mark from the first.
    take.keep(0);
    take.keep(1);
    EXPECT_FALSE(take.entries[0].kept);
    EXPECT_EQ(take.keptAttempt(0), 1);
    // A take without attempts at a section has none to keep.
    take.entries = {{0, 0, 5, 0, 5, TakeExit::Jump}};
    EXPECT_TRUE(take.attempts(0).isEmpty());
    EXPECT_EQ(take.keptAttempt(0), std::nullopt);
    EXPECT_EQ(take.playedSeconds(0), 0);
}

// Measured lengths round to whole seconds and stay within 1..3,600; what the take never played keeps its
// plan.
TEST(Take, TimingsFromATakeTable) {
    const struct {
        double played;
        qint64 seconds;
    } cases[] = {{12.4, 12}, {12.5, 13}, {0.2, 1}, {0, 600}, {3599.6, 3600}, {5000, 3600}};
    for (const auto& c : cases) {
        Take take = longTake();
        take.entries = {{0, 0, 0, 0, c.played, TakeExit::EndOfTake}};
        const Recording timed = withTimingsOf(take, planOf(take));
        EXPECT_EQ(timed.cues[0].seconds, c.seconds) << c.played;
        EXPECT_EQ(timed.cues[1].seconds, 3000) << "not entered";
        EXPECT_EQ(timed.cues[3].seconds, 42) << "not in the take";
        EXPECT_EQ(timed.cues[0].script, u"Read this"_s);
    }
}

// A section said again lasts as long as the attempt that is kept, not as all of them together.
TEST(Take, TimingsLeavePausesOutAndFollowTheKeptAttempt) {
    Take take = longTake();
    take.entries.append({0, 4600, 0, 0, 4620, TakeExit::EndOfTake});
    Recording timed = withTimingsOf(take, planOf(take));
    EXPECT_EQ(timed.cues[0].seconds, 20);   // the later attempt
    EXPECT_EQ(timed.cues[1].seconds, 3030); // 3060.25 less the 30 s paused
    EXPECT_EQ(timed.cues[2].seconds, 935);
    take.keep(0);
    timed = withTimingsOf(take, planOf(take));
    EXPECT_EQ(timed.cues[0].seconds, 605);
}
