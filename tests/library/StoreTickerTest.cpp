#include "library/Store.h"
#include "library/Ticker.h"
#include "tests/library/StoreHarness.h"

#include <QSignalSpy>
#include <QTimer>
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
    Ticker ticker(target.get(), [&] { ++calls; });
    letTicksPass(3);
    EXPECT_GE(calls, 1);
    target.reset();
    const int before = calls;
    letTicksPass(3);
    EXPECT_EQ(calls, before);
}
