/*
 * Drives the Store's playback by hand on a fake clock. A Playing loads one script with the clock
 * at 100; once started there, sections of 10 s and 6 s end at 110 and 116, and the expected
 * numbers follow from that. at() moves the clock and ticks once, while clock.set() alone leaves
 * the Store to notice the time at its next call, as when a button is pressed between two ticks.
 * Results are read from the getters, and a NotifyLog counts change signals.
 */
#include "library/Store.h"
#include "tests/library/NotifyLog.h"
#include "tests/library/StoreHarness.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A loaded Store playing one script, its clock at 100.
struct Playing : StoreHarness {
    // No ticker is started, so time moves only where a test moves it. The script is loaded but not
    // started; the tests call toggle() for that.
    explicit Playing(std::initializer_list<qint64> seconds) { loadWith({scriptOf(seconds)}); }

    int litDots() const {
        int lit = 0;
        for (int dot = 0; dot < 3; ++dot)
            lit += store->dotActive(dot) ? 1 : 0;
        return lit;
    }
};

} // namespace

// Every playback state with its flags and labels, reached on sections of 10 s and 6 s.
TEST(StorePlayback, PlaybackStatesTable) {
    struct Case {
        const char* name;
        std::function<void(Playing&)> reach;
        bool running, started, waiting, finished;
        double remaining;
        QString stateLabel, actionLabel;
    };
    const Case cases[] = {
        {"Ready", [](Playing&) {}, false, false, false, false, 10, u"Ready"_s, u"Start"_s},
        {"Running",
         [](Playing& p) {
             p.store->toggle();
             p.at(102);
         },
         true, true, false, false, 8, u"Running"_s, u"Pause"_s},
        {"Paused",
         [](Playing& p) {
             p.store->toggle();
             // No tick here: the pause itself has to read the clock to find 8 s left.
             p.clock.set(102);
             p.store->toggle();
         },
         false, true, false, false, 8, u"Paused"_s, u"Resume"_s},
        {"Waiting for the next section",
         [](Playing& p) {
             p.store->setAutoAdvance(false);
             p.store->toggle();
             // A tick exactly on the deadline already ends the section.
             p.at(110);
         },
         false, true, true, false, 0, u"Waiting"_s, u"Next"_s},
        {"Waiting at the last section",
         [](Playing& p) {
             p.store->setAutoAdvance(false);
             p.store->jump(1);
             p.store->toggle();
             p.at(107);
         },
         false, true, true, false, 0, u"Waiting"_s, u"Finish"_s},
        {"Complete",
         [](Playing& p) {
             p.store->toggle();
             p.at(116);
         },
         false, true, false, true, 0, u"Complete"_s, u"Replay"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Playing p{10, 6};
        c.reach(p);
        const Store& store = *p.store;
        EXPECT_EQ(store.running(), c.running);
        EXPECT_EQ(store.started(), c.started);
        EXPECT_EQ(store.waiting(), c.waiting);
        EXPECT_EQ(store.finished(), c.finished);
        EXPECT_DOUBLE_EQ(store.remaining(), c.remaining);
        EXPECT_EQ(store.stateLabel(), c.stateLabel);
        EXPECT_EQ(store.actionLabel(), c.actionLabel);
    }
}

TEST(StorePlayback, CountdownDotsInTheLastSecondsOfASection) {
    Playing p{10, 6};
    p.store->toggle();
    p.at(104.5);
    EXPECT_DOUBLE_EQ(p.store->remaining(), 5.5);
    EXPECT_FALSE(p.store->isCountdown());
    EXPECT_EQ(p.litDots(), 0);
    p.at(105);
    EXPECT_TRUE(p.store->isCountdown());
    EXPECT_EQ(p.litDots(), 3);
    p.at(108.5);
    EXPECT_EQ(p.litDots(), 1);
    // Dots go out from the highest number down. With 1.5 s left, less than a third of the 5 s
    // window, dot 0 alone remains.
    EXPECT_TRUE(p.store->dotActive(0));
    // A pause inside the window keeps the countdown.
    p.store->pause();
    EXPECT_TRUE(p.store->isCountdown());
}

// Dots lit for a section of `seconds` with `remaining` left; 0 means no countdown at all.
TEST(StorePlayback, CountdownWindowTable) {
    struct Case {
        qint64 seconds;
        double remaining;
        int lit;
    };
    // The rows fit one rule: the window is 3 s for the 5 s and 9 s sections, 5 s for the 10 s and
    // 3,600 s ones and absent for 4 s, and the lit dots are 3 * remaining / window, rounded up.
    // With 3.25 of 5 s left that is 1.95, so 2 dots; with 3.5 it is 2.1, so 3.
    const Case cases[] = {
        {4, 4, 0},     {4, 1, 0},     {4, 0.5, 0},  {5, 3.5, 0},  {5, 3, 3},       {5, 2.5, 3}, {5, 2, 2},
        {5, 1, 1},     {5, 0.25, 1},  {9, 3.01, 0}, {9, 1.5, 2},  {10, 5.5, 0},    {10, 5, 3},  {10, 3.5, 3},
        {10, 3.25, 2}, {10, 1.75, 2}, {10, 1.5, 1}, {3600, 5, 3}, {3600, 0.01, 1},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s with " << c.remaining << " s left");
        Playing p{c.seconds};
        p.store->toggle();
        p.at(100 + double(c.seconds) - c.remaining);
        EXPECT_EQ(p.store->isCountdown(), c.lit > 0);
        EXPECT_EQ(p.litDots(), c.lit);
        EXPECT_FALSE(p.store->dotActive(3));
    }
}

TEST(StorePlayback, NoDotsOnceFinishedOrHeldAtZero) {
    Playing p{10, 6};
    p.store->toggle();
    p.at(117);
    ASSERT_TRUE(p.store->finished());
    // The time left is 0, inside the window by number alone, so the finished state has to rule the
    // countdown out.
    EXPECT_FALSE(p.store->isCountdown());
    EXPECT_EQ(p.litDots(), 0);

    Playing held{10, 6};
    held.store->setAutoAdvance(false);
    held.store->toggle();
    held.at(111);
    ASSERT_TRUE(held.store->waiting());
    EXPECT_EQ(held.litDots(), 0);
}

TEST(StorePlayback, OneLateTickCompletesTheScript) {
    Playing p{10, 6};
    p.store->toggle();
    p.at(117);
    EXPECT_TRUE(p.store->finished());
    EXPECT_FALSE(p.store->running());
    EXPECT_EQ(p.store->remaining(), 0);
    // The index stays on the last section rather than running past the end, and elapsed() stops at
    // 16 although 17 s have gone by.
    EXPECT_EQ(p.store->index(), 1);
    EXPECT_EQ(p.store->elapsed(), double(p.store->total()));
    EXPECT_EQ(p.store->stateLabel(), u"Complete"_s);
    EXPECT_EQ(p.store->actionLabel(), u"Replay"_s);

    p.store->toggle(); // Replay
    EXPECT_TRUE(p.store->running());
    EXPECT_EQ(p.store->index(), 0);
    EXPECT_EQ(p.store->remaining(), 10);
}

TEST(StorePlayback, CatchingUpKeepsTheDeadline) {
    Playing p{10, 6, 20};
    p.store->toggle();
    // This one tick passes 110 and 116. Each section starts at the deadline before it and not at
    // the time of the tick, so the third has run 1 s of its 20.
    p.at(117);
    EXPECT_EQ(p.store->index(), 2);
    EXPECT_EQ(p.store->remaining(), 19); // ends at 136, not 137
    EXPECT_TRUE(p.store->running());
    EXPECT_EQ(p.store->elapsed(), 17);
}

TEST(StorePlayback, HoldingAtZeroThenNextAndFinish) {
    Playing p{10, 6};
    p.store->setAutoAdvance(false);
    p.store->toggle();
    p.at(109.9);
    EXPECT_TRUE(p.store->running());
    p.at(110.3);
    EXPECT_TRUE(p.store->waiting());
    EXPECT_EQ(p.store->index(), 0);
    EXPECT_EQ(p.store->remaining(), 0);
    p.at(140); // holding: nothing moves
    EXPECT_TRUE(p.store->waiting());

    // The next section starts when Next is pressed, at 150, and not at the old deadline of 110, so
    // its own deadline is 156. The 40 s of holding are not made up.
    p.clock.set(150);
    p.store->toggle(); // Next
    EXPECT_TRUE(p.store->running());
    EXPECT_EQ(p.store->index(), 1);
    EXPECT_EQ(p.store->remaining(), 6);
    p.at(155.5);
    EXPECT_EQ(p.store->remaining(), 0.5);
    p.at(156);
    EXPECT_TRUE(p.store->waiting());
    EXPECT_EQ(p.store->actionLabel(), u"Finish"_s);

    p.store->toggle(); // Finish
    EXPECT_TRUE(p.store->finished());
    EXPECT_FALSE(p.store->waiting());
    EXPECT_EQ(p.store->index(), 1);
    EXPECT_EQ(p.store->remaining(), 0);
    EXPECT_EQ(p.store->stateLabel(), u"Complete"_s);
}

TEST(StorePlayback, PauseKeepsTheTimeLeft) {
    Playing p{10, 6};
    p.store->toggle();
    p.clock.set(103.25);
    p.store->pause();
    EXPECT_FALSE(p.store->running());
    EXPECT_TRUE(p.store->started());
    // Quarters of a second are exact in binary, so EXPECT_EQ is enough for these doubles.
    EXPECT_EQ(p.store->remaining(), 6.75);
    p.at(150); // ticks while paused change nothing
    EXPECT_EQ(p.store->remaining(), 6.75);

    // Resuming sets a new deadline from the time left: 200 + 6.75 is 206.75.
    p.clock.set(200);
    p.store->toggle();
    p.at(201);
    EXPECT_EQ(p.store->remaining(), 5.75);
    p.at(206.75);
    EXPECT_EQ(p.store->index(), 1);
    EXPECT_EQ(p.store->remaining(), 6);
}

// A pause after the deadline, before any tick, ends the section first.
TEST(StorePlayback, PauseAfterTheDeadlineEndsTheSectionFirst) {
    struct Case {
        bool autoAdvance;
        int index;
        double remaining;
        bool waiting;
    };
    // The pause comes 2 s after the deadline at 110. With auto-advance the second section has
    // begun at 110 and stops with 6 - 2 = 4 s left; without it the first section is held at 0.
    for (const Case c : {Case{true, 1, 4, false}, Case{false, 0, 0, true}}) {
        SCOPED_TRACE(c.autoAdvance ? "auto-advance" : "holding");
        Playing p{10, 6};
        p.store->setAutoAdvance(c.autoAdvance);
        p.store->toggle();
        p.clock.set(112);
        p.store->pause();
        EXPECT_FALSE(p.store->running());
        EXPECT_EQ(p.store->index(), c.index);
        EXPECT_EQ(p.store->remaining(), c.remaining);
        EXPECT_EQ(p.store->waiting(), c.waiting);
        EXPECT_TRUE(p.store->started());
    }
}

TEST(StorePlayback, JumpStopsAtTheFullLengthOfASection) {
    Playing p{10, 6, 20};
    p.store->toggle();
    p.at(104);
    p.store->jump(2);
    EXPECT_FALSE(p.store->running());
    EXPECT_FALSE(p.store->started());
    EXPECT_EQ(p.store->index(), 2);
    EXPECT_EQ(p.store->remaining(), 20);
    EXPECT_EQ(p.store->actionLabel(), u"Start"_s);
    EXPECT_EQ(p.store->nextCue(), nullptr);
    // Sections jumped over count as elapsed: 10 + 6.
    EXPECT_EQ(p.store->elapsed(), 16);

    p.store->toggle();
    p.at(110);
    p.store->jump(2); // the current section starts over
    EXPECT_EQ(p.store->remaining(), 20);
    EXPECT_FALSE(p.store->running());

    // Created after the jumps above, so it counts nothing from them. An index outside 0 to 2 is
    // ignored, not clamped: -1 would otherwise move to section 0 and signal.
    NotifyLog log(p.store.get());
    p.store->jump(-1);
    p.store->jump(3);
    EXPECT_TRUE(log.take().isEmpty());
    EXPECT_EQ(p.store->index(), 2);
}

TEST(StorePlayback, SectionsAndProgress) {
    Playing p{10, 6, 20};
    ASSERT_NE(p.store->cue(), nullptr);
    EXPECT_EQ(p.store->cue()->id, p.store->recording()->cues[0].id);
    EXPECT_EQ(p.store->nextCue()->id, p.store->recording()->cues[1].id);
    EXPECT_EQ(p.store->total(), 36);
    EXPECT_EQ(p.store->elapsed(), 0);

    p.store->toggle();
    p.at(113.5);
    EXPECT_EQ(p.store->cue()->id, p.store->recording()->cues[1].id);
    EXPECT_EQ(p.store->elapsed(), 13.5);
    p.store->reset();
    EXPECT_EQ(p.store->index(), 0);
    EXPECT_EQ(p.store->remaining(), 10);
    EXPECT_FALSE(p.store->started());
    EXPECT_EQ(p.store->elapsed(), 0);
}

TEST(StorePlayback, NothingToPlayWithoutAScriptOrWhileLoading) {
    // This Store has not loaded its library; the next one has loaded an empty list.
    StoreHarness loading;
    loading.store->toggle();
    EXPECT_FALSE(loading.store->running());

    StoreHarness empty;
    empty.loadWith({});
    empty.store->toggle();
    empty.store->jump(0);
    empty.store->reset();
    EXPECT_FALSE(empty.store->running());
    EXPECT_EQ(empty.store->remaining(), 0);
    EXPECT_EQ(empty.store->elapsed(), 0);
    EXPECT_EQ(empty.store->actionLabel(), u"Start"_s);
}

// Each change signals just the properties it changed, once.
TEST(StorePlayback, SignalsOnlyWhatReallyChanged) {
    Playing p{10, 6};
    NotifyLog log(p.store.get());
    // A tick while stopped changes nothing, and auto-advance is on from the start, so setting it
    // to true changes nothing either.
    p.store->tick();
    p.store->setAutoAdvance(true);
    EXPECT_TRUE(log.take().isEmpty());

    p.store->toggle();
    // The maps are compared whole, so a property that is not named must have been silent:
    // remaining is still 10 at the moment of the start.
    EXPECT_EQ(log.take(), (QMap<QString, int>{{u"running"_s, 1}, {u"started"_s, 1}}));
    p.at(100.05);
    EXPECT_EQ(log.take(), (QMap<QString, int>{{u"remaining"_s, 1}}));
    // Passing the deadline sets the time left to 5.5 in one step; a signal for reaching 0 on the
    // way would make the count 2.
    p.at(110.5);
    EXPECT_EQ(log.take(), (QMap<QString, int>{{u"index"_s, 1}, {u"remaining"_s, 1}}));
    p.store->setAutoAdvance(false);
    EXPECT_EQ(log.take(), (QMap<QString, int>{{u"autoAdvance"_s, 1}}));
    p.at(117);
    // started keeps its value while the Store waits, and so is missing here; running is already
    // false before the reset below.
    EXPECT_EQ(log.take(), (QMap<QString, int>{{u"remaining"_s, 1}, {u"running"_s, 1}, {u"waiting"_s, 1}}));
    p.store->reset();
    EXPECT_EQ(log.take(), (QMap<QString, int>{
                              {u"index"_s, 1}, {u"remaining"_s, 1}, {u"started"_s, 1}, {u"waiting"_s, 1}}));
}

TEST(StorePlayback, CountdownGoesOnDuringAWriteAndRewindsAfterIt) {
    Playing p{10, 6};
    p.store->toggle();
    // The future is not awaited yet, so the write may still be pending while the countdown and the
    // jump go on.
    const QFuture<Result<void>> writing = p.store->upsert(makeRecording());
    p.at(103);
    EXPECT_EQ(p.store->remaining(), 7);
    p.store->jump(1); // not blocked by the pending write
    EXPECT_EQ(p.store->index(), 1);
    ASSERT_TRUE(await(writing).has_value());
    EXPECT_FALSE(p.store->running());
    // Once the write is done the Store is back at the first section, undoing the jump to section
    // 1.
    EXPECT_EQ(p.store->index(), 0);
}
