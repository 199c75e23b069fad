#include "library/ClockPresenter.h"
#include "library/MonotonicClock.h"
#include "library/WakeTimer.h"
#include "tests/library/PlaybackStates.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const WakeTimer& timerOf(const ClockPresenter& presenter) {
    return *presenter.findChild<WakeTimer*>();
}

// A presenter following a Store without a ticker of its own, on sections of 10 s and 6 s at clock 100.
struct Presenting : StoreHarness {
    ClockPresenter presenter{*store};
    Presenting() { loadWith({scriptOf({10, 6})}); }
};

} // namespace

// The presenter's one timer runs exactly while something it shows moves, aimed at the next change.
TEST(ClockPresenter, WakesOnlyWhileSomethingShownMoves) {
    Presenting h;
    Store& store = *h.store;
    ClockPresenter& presenter = h.presenter;
    struct Step {
        const char* name;
        std::function<void()> act;
        std::optional<double> wake;
    };
    const Step steps[] = {
        {"ready", [] {}, std::nullopt},
        {"started", [&] { store.toggle(); }, 101},
        {"counting", [&] { h.at(106.2); }, 110 - 10.0 / 3},
        {"paused", [&] { store.pause(); }, std::nullopt},
        {"resumed later", [&] { h.clock.set(200), store.toggle(); }, 203.8 - 10.0 / 3},
        {"holding at zero", [&] { store.setAutoAdvance(false), h.at(203.9); }, std::nullopt},
        {"overtime counted", [&] { presenter.setCountOvertime(true); }, 204.9},
        {"overtime uncounted", [&] { presenter.setCountOvertime(false); }, std::nullopt},
        {"next section", [&] { store.toggle(); }, 204.9},
        {"complete", [&] { store.setAutoAdvance(true), h.at(300); }, std::nullopt},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        const std::optional<double> wake = presenter.nextWake();
        ASSERT_EQ(wake.has_value(), step.wake.has_value());
        EXPECT_EQ(timerOf(presenter).isActive(), step.wake.has_value());
        if (step.wake) {
            EXPECT_NEAR(*wake, *step.wake, 1e-5);
            EXPECT_EQ(timerOf(presenter).target(), wake);
        }
    }
}

// Views that draw progress or a reading position add their next step; one that goes away stops
// waking anybody.
TEST(ClockPresenter, WakesForTheFinestStepOfItsViews) {
    StoreHarness h;
    h.loadWith({scriptOf({600})});
    ClockPresenter presenter(*h.store);
    h.store->toggle();
    h.at(100.26);
    EXPECT_NEAR(*presenter.nextWake(), 101, 1e-5) << "the clock alone";

    auto bar = std::make_unique<QObject>();
    presenter.setResolution(bar.get(), {.progressSteps = 2400}); // a step each quarter second
    EXPECT_NEAR(*presenter.nextWake(), 100.5, 1e-5);
    QObject guide;
    presenter.setResolution(&guide, {.readingSteps = 6000}); // a step each tenth of a second
    EXPECT_NEAR(*presenter.nextWake(), 100.3, 1e-5);
    presenter.setResolution(&guide, {});
    EXPECT_NEAR(*presenter.nextWake(), 100.5, 1e-5);
    bar.reset();
    EXPECT_NEAR(*presenter.nextWake(), 101, 1e-5);
}

// With no other timer in the program, the presenter's wakes tick the Store: the view sees each second
// on the system clock, and the face changes at those moments only.
TEST(ClockPresenter, TicksTheStoreAtEachChangeOnTheSystemClock) {
    TestLibrary library;
    library.writeBytes(RecordingJson::encodeList({scriptOf({2})}));
    Store store(library.path(), false, &MonotonicClock::now);
    awaitVoid(store.load());
    ClockPresenter presenter(store);
    QStringList clocks{presenter.face().clock};
    QObject::connect(&presenter, &ClockPresenter::faceChanged, [&] {
        if (clocks.last() != presenter.face().clock)
            clocks.append(presenter.face().clock);
    });
    QSignalSpy changes(&presenter, &ClockPresenter::faceChanged);
    store.toggle();
    const int afterStart = int(changes.count());
    QSignalSpy finished(&store, &Store::finishedChanged);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(clocks, QStringList({u"0:02"_s, u"0:01"_s, u"0:00"_s}));
    EXPECT_EQ(presenter.face().state, u"Complete"_s);
    // One change for the second, one for the end (both at once after a stall): no polling between.
    EXPECT_LE(changes.count() - afterStart, 2);
    EXPECT_FALSE(timerOf(presenter).isActive());
}

// Overtime counts from the moment the hold is first seen, whole seconds, only while asked for.
TEST(ClockPresenter, OvertimeCountsFromTheHold) {
    Presenting h;
    h.store->setAutoAdvance(false);
    h.store->toggle();
    h.at(110.4); // the hold is seen here
    h.presenter.setCountOvertime(true);
    EXPECT_EQ(h.presenter.face().clock, u"+0:00"_s);
    h.clock.set(175.5);
    h.store->tick(); // changes nothing in the Store
    EXPECT_EQ(h.presenter.face().clock, u"+0:00"_s) << "read at the presenter's own wake";
    EXPECT_NEAR(*h.presenter.nextWake(), 111.4, 1e-5);
    h.presenter.setCountOvertime(false);
    h.presenter.setCountOvertime(true);
    EXPECT_EQ(h.presenter.face().clock, u"+1:05"_s);
    EXPECT_EQ(h.presenter.face().spokenClock, u"65 seconds over"_s);
    h.store->toggle(); // Next
    EXPECT_EQ(h.presenter.face().clock, u"0:06"_s);
    EXPECT_FALSE(h.presenter.face().overtime);
}
