#include "library/Store.h"
#include "library/WakeTimer.h"
#include "tests/library/StoreHarness.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Lets the event loop run for a few intervals of a fixed 50 ms ticker, measured by a timer of that kind.
void letTicksPass(int intervals) {
    QTimer witness;
    witness.setTimerType(Qt::PreciseTimer);
    witness.setInterval(50ms);
    QSignalSpy fired(&witness, &QTimer::timeout);
    witness.start();
    while (fired.count() < intervals)
        ASSERT_TRUE(fired.wait(1000));
}

const WakeTimer& tickerOf(const Store& store) {
    return *store.findChild<WakeTimer*>();
}

} // namespace

// With nobody else ticking, sections end on time on the system clock, and nothing more wakes it.
TEST(StoreTicker, EndsSectionsOnItsOwnWithTheSystemClock) {
    TestLibrary library;
    library.writeBytes(RecordingJson::encodeList({scriptOf({1, 1})}));
    Store store(library.path());
    awaitVoid(store.load());
    QSignalSpy remaining(&store, &Store::remainingChanged);
    QSignalSpy finished(&store, &Store::finishedChanged);
    store.toggle();
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(store.finished());
    EXPECT_EQ(store.index(), 1);
    // Started at full length, the second section entered (its remaining a little under 1 s, unless a
    // stall ended both at once), then zero: never a tick in between.
    EXPECT_LE(remaining.count(), 2);
}

TEST(StoreTicker, WithoutTheTickerOnlyTheCallerTicks) {
    StoreHarness h;
    awaitVoid(h.store->load());
    h.store->toggle();
    h.clock.advance(double(h.store->cue()->seconds) + 1);
    letTicksPass(3);
    EXPECT_EQ(h.store->index(), 0);
    h.store->tick();
    EXPECT_EQ(h.store->index(), 1);
}

TEST(StoreTicker, StopsCallingOnceItsOwnerIsGone) {
    int calls = 0;
    auto owner = std::make_unique<QObject>();
    const QPointer timer = new WakeTimer(owner.get(), [&] { ++calls; });
    timer->aimAt(0.01, 0);
    letTicksPass(3);
    EXPECT_EQ(calls, 1) << "a single shot";
    timer->aimAt(0.01, 0);
    owner.reset();
    EXPECT_TRUE(timer.isNull());
    letTicksPass(3);
    EXPECT_EQ(calls, 1);
}

// The timer runs exactly while the countdown does: idle, a tick would change nothing.
TEST(StoreTicker, RunsOnlyWhileCounting) {
    {
        StoreHarness loading(true);
        EXPECT_FALSE(tickerOf(*loading.store).isActive()) << "loading";
    }
    StoreHarness h(true);
    h.loadWith({scriptOf({10, 6})});
    Store& store = *h.store;
    struct Step {
        const char* name;
        std::function<void()> act;
        bool active;
    };
    const Step steps[] = {
        {"ready", [] {}, false},
        {"started", [&] { store.toggle(); }, true},
        {"counting", [&] { h.at(103); }, true},
        {"paused", [&] { store.pause(); }, false},
        {"resumed", [&] { store.toggle(); }, true},
        {"holding at zero", [&] { store.setAutoAdvance(false), h.at(110); }, false},
        {"next section", [&] { store.toggle(); }, true},
        {"holding at the last zero", [&] { h.at(200); }, false},
        {"finished", [&] { store.toggle(); }, false},
        {"replayed", [&] { store.toggle(); }, true},
        {"jumped", [&] { store.jump(1); }, false},
        {"started again", [&] { store.toggle(); }, true},
        {"script chosen", [&] { store.choose(store.recording()->id); }, false},
        {"auto-advance to the end", [&] { store.setAutoAdvance(true), store.toggle(), h.at(300); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(tickerOf(store).isActive(), step.active)
            << step.name << ": " << store.stateLabel().toStdString();
    }
    EXPECT_TRUE(store.finished());
}

// The Store's own timer waits for the running section's end, never for less: a pause and a resume aim
// it again, a tick inside the section leaves it, and the next section's end follows the old one.
TEST(StoreTicker, AimsAtTheRunningSectionsEnd) {
    StoreHarness h(true);
    h.loadWith({scriptOf({10, 6})});
    Store& store = *h.store;
    const WakeTimer& ticker = tickerOf(store);
    store.toggle();
    EXPECT_EQ(ticker.target(), 110.0);
    EXPECT_EQ(ticker.wait(), 10000ms);

    h.clock.set(103.27);
    store.pause();
    h.clock.set(150);
    store.toggle();
    const double end = *ticker.target();
    EXPECT_DOUBLE_EQ(end, 156.73);
    // Rounded up to whole milliseconds (6.73 s left is 6.730000000000018 in doubles).
    EXPECT_EQ(ticker.wait(), 6731ms);

    h.at(152.5);
    EXPECT_EQ(ticker.target(), end) << "left alone";
    EXPECT_EQ(ticker.wait(), 6731ms);

    h.at(156.7305);
    ASSERT_EQ(store.index(), 1);
    EXPECT_DOUBLE_EQ(*ticker.target(), 162.73);
    EXPECT_EQ(ticker.wait(), 6000ms);
}
