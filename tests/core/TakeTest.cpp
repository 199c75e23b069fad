/*
 * Checks the sums that a take gives over its stays in the sections, and how withTimingsOf turns
 * the measured lengths into the planned seconds of a script. Each test adds to the stays of the
 * sample take or replaces them, then compares with times worked out by hand.
 */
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

TEST(Take, TotalsOverEveryStay) {
    Take take = longTake();
    // A second stay in section 1, lasting 10.5 s. It also moves the end of the take, which is what
    // duration() reports.
    take.entries.append({1, 4600, 0, 0, 4610.5, TakeExit::EndOfTake});
    EXPECT_EQ(take.duration(), 4610.5);
    EXPECT_EQ(take.pausedSeconds(), 30);
    EXPECT_EQ(take.plannedSeconds(), 4500);
    // 3,060.25 s less the 30 s paused plus 10.5 s makes 3,040.75. These values are exact in
    // binary, so comparing for equality works.
    EXPECT_EQ(take.playedSeconds(1), 3665.5 - 605.25 - 30 + 10.5);
}

// Measured lengths round to whole seconds and stay within 1..3,600; what the take never played keeps its
// plan.
TEST(Take, TimingsFromATakeTable) {
    // 12.5 rounds up to 13, 0.2 would round to 0 and is raised to 1, and 5,000 is cut to 3,600.
    const struct {
        double played;
        qint64 seconds;
    } cases[] = {{12.4, 12}, {12.5, 13}, {0.2, 1}, {0, 1}, {3599.6, 3600}, {5000, 3600}};
    for (const auto& c : cases) {
        Take take = longTake();
        // This replaces all stays of the sample, so the other sections count as not entered.
        take.entries = {{0, 0, 0, 0, c.played, TakeExit::EndOfTake}};
        const Recording timed = withTimingsOf(take, planOf(take));
        EXPECT_EQ(timed.cues[0].seconds, c.seconds) << c.played;
        EXPECT_EQ(timed.cues[1].seconds, 3000) << "not entered";
        EXPECT_EQ(timed.cues[3].seconds, 42) << "not in the take";
        EXPECT_EQ(timed.cues[0].script, u"Read this"_s);
    }
}

TEST(Take, TimingsLeavePausesOutAndAddRepeatedStays) {
    Take take = longTake();
    take.entries.append({0, 4600, 0, 0, 4620, TakeExit::EndOfTake});
    const Recording timed = withTimingsOf(take, planOf(take));
    EXPECT_EQ(timed.cues[0].seconds, 625);  // 605.25 + 20
    EXPECT_EQ(timed.cues[1].seconds, 3030); // 3060.25 less the 30 s paused
    EXPECT_EQ(timed.cues[2].seconds, 935);
}
