#include "library/Store.h"
#include "library/Ticker.h"
#include "tests/library/StoreHarness.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Lets the event loop run through a few tick intervals, measured by a timer of the same kind.
void letTicksPass(int intervals) {
    QTimer witness;
    witness.setTimerType(Qt::PreciseTimer);
    witness.setInterval(Ticker::interval);
    QSignalSpy fired(&witness, &QTimer::timeout);
    witness.start();
    while (fired.count() < intervals)
        ASSERT_TRUE(fired.wait(1000));
}

} // namespace

TEST(StoreTicker, TicksOnItsOwnWithTheSystemClock) {
    TestLibrary library;
    Store store(library.path());
    awaitVoid(store.load());
    const double full = store.remaining();
    store.toggle();
    QSignalSpy remaining(&store, &Store::remainingChanged);
    ASSERT_TRUE(remaining.wait(1000));
    EXPECT_LT(store.remaining(), full);
    EXPECT_GT(store.remaining(), full - 1);
}

TEST(StoreTicker, EndsSectionsWithoutBeingAsked) {
    TestLibrary library;
    FakeClock clock(100);
    Store store(library.path(), true, clock.function());
    awaitVoid(store.load());
    store.toggle();
    clock.advance(double(store.total()));
    QSignalSpy finished(&store, &Store::finishedChanged);
    ASSERT_TRUE(finished.wait(1000));
    EXPECT_TRUE(store.finished());
}

TEST(StoreTicker, WithoutTheTickerOnlyTheCallerTicks) {
    StoreHarness h;
    awaitVoid(h.store->load());
    h.store->toggle();
    h.clock.advance(1);
    letTicksPass(3);
    EXPECT_EQ(h.store->remaining(), double(h.store->cue()->seconds));
    h.store->tick();
    EXPECT_EQ(h.store->remaining(), double(h.store->cue()->seconds) - 1);
}

TEST(StoreTicker, StopsCallingOnceItsTargetIsGone) {
    int calls = 0;
    auto target = std::make_unique<QObject>();
    const QPointer ticker = new Ticker(target.get(), [&] { ++calls; });
    ticker->follow(10);
    letTicksPass(3);
    EXPECT_GE(calls, 1);
    target.reset();
    EXPECT_TRUE(ticker.isNull());
    const int before = calls;
    letTicksPass(3);
    EXPECT_EQ(calls, before);
}

namespace {

// A Store with its own ticker on a fake clock at 100, sections of 10 s and 6 s loaded.
struct Ticking : StoreHarness {
    Ticking() : StoreHarness(true) { loadWith({scriptOf({10, 6})}); }

    const Ticker& ticker() const { return *store->findChild<Ticker*>(); }
    void at(double seconds) {
        clock.set(seconds);
        store->tick();
    }
};

} // namespace

// The timer runs exactly while the countdown does: idle, a tick would change nothing.
TEST(StoreTicker, RunsOnlyWhileCounting) {
    {
        StoreHarness loading(true);
        EXPECT_FALSE(loading.store->findChild<Ticker*>()->isActive()) << "loading";
    }
    Ticking h;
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
        EXPECT_EQ(h.ticker().isActive(), step.active)
            << step.name << ": " << store.stateLabel().toStdString();
    }
    EXPECT_TRUE(store.finished());
}

// The first tick waits for the running section's remaining time to reach a multiple of the interval, so
// that every whole second of it, and its end, is met by a tick; a tick that lands off that grid lays it
// again.
TEST(StoreTicker, TicksInPhaseWithTheDeadline) {
    using std::chrono::milliseconds;
    Ticking h;
    Store& store = *h.store;
    store.toggle();
    EXPECT_EQ(h.ticker().nextInterval(), milliseconds(50)) << "started with 10 s left";

    h.clock.set(103.27);
    store.pause();
    h.clock.set(150);
    store.toggle();
    EXPECT_EQ(h.ticker().nextInterval(), milliseconds(30)) << "resumed with 6.73 s left";

    h.at(150.0305);
    EXPECT_EQ(h.ticker().nextInterval(), milliseconds(30)) << "a tick on the grid leaves it";
    h.at(150.07);
    EXPECT_EQ(h.ticker().nextInterval(), milliseconds(10)) << "a tick 40 ms late: 6.66 s left";

    h.at(156.7305);
    ASSERT_EQ(store.index(), 1);
    EXPECT_EQ(h.ticker().nextInterval(), milliseconds(10))
        << "just after the section's end: the next keeps the grid";
}
