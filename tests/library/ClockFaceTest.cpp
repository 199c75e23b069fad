#include "library/ClockFace.h"
#include "library/ClockPresenter.h"
#include "tests/library/PlaybackStates.h"

#include <QJsonArray>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// What tells one playback state from another on a clock view.
struct Shown {
    QString state, action, title, clock, spokenClock;
    bool countdown;
    QString counter, nextUp, figures;
    double progress, reading;

    friend bool operator==(const Shown&, const Shown&) = default;
    friend void PrintTo(const Shown& s, std::ostream* out) {
        *out << "{" << s.state.toStdString() << " | " << s.action.toStdString() << " | "
             << s.title.toStdString() << " | " << s.clock.toStdString() << " | "
             << s.spokenClock.toStdString() << " | dots " << s.countdown << " | " << s.counter.toStdString()
             << " | " << s.nextUp.toStdString() << " | " << s.figures.toStdString() << " | progress "
             << s.progress << " | reading " << s.reading << "}";
    }
};

double rounded(double value) {
    return std::round(value * 100) / 100;
}

Shown shownBy(const ClockFace& face) {
    return {face.state,           face.action,  face.title,  face.clock,   face.spokenClock,
            face.countdown,       face.counter, face.nextUp, face.figures, rounded(face.progress),
            rounded(face.reading)};
}

} // namespace

// Every playback state, and no script at all, as the presenter reads them: the timer panel's table.
TEST(ClockFace, StatesTable) {
    const QString next = u"Next: Outro · 1:30"_s;
    struct Case {
        const char* state; // one of playbackStates()
        Shown shown;
    };
    const Case cases[] = {
        {"Loading",
         {u"Loading"_s, u"Start"_s, u"Create a script to begin"_s, u"0:00"_s, u"0 seconds remaining"_s, false,
          u"Section 0 of 0"_s, u"Final section"_s, u"0:00 / 0:00"_s, 0, 0}},
        {"No script selected",
         {u"Ready"_s, u"Start"_s, u"Create a script to begin"_s, u"0:00"_s, u"0 seconds remaining"_s, false,
          u"Section 0 of 0"_s, u"Final section"_s, u"0:00 / 0:00"_s, 0, 0}},
        {"Ready",
         {u"Ready"_s, u"Start"_s, u"Intro"_s, u"1:15"_s, u"75 seconds remaining"_s, false,
          u"Section 1 of 2"_s, next, u"0:00 / 2:45"_s, 0, 0}},
        {"Ready on the last section",
         {u"Ready"_s, u"Start"_s, u"Outro"_s, u"1:30"_s, u"90 seconds remaining"_s, false,
          u"Section 2 of 2"_s, u"Final section"_s, u"1:15 / 2:45"_s, 0.45, 0}},
        {"Running",
         {u"Running"_s, u"Pause"_s, u"Intro"_s, u"0:42"_s, u"42 seconds remaining"_s, false,
          u"Section 1 of 2"_s, next, u"0:33 / 2:45"_s, 0.2, 0.45}},
        {"Paused in the countdown",
         {u"Paused"_s, u"Resume"_s, u"Intro"_s, u"0:03"_s, u"3 seconds remaining"_s, true,
          u"Section 1 of 2"_s, next, u"1:12 / 2:45"_s, 0.44, 0.97}},
        {"Waiting, a next section exists",
         {u"Waiting"_s, u"Next"_s, u"Intro"_s, u"0:00"_s, u"0 seconds remaining"_s, false,
          u"Section 1 of 2"_s, next, u"1:15 / 2:45"_s, 0.45, 1}},
        {"Waiting on the last section",
         {u"Waiting"_s, u"Finish"_s, u"Outro"_s, u"0:00"_s, u"0 seconds remaining"_s, false,
          u"Section 2 of 2"_s, u"Final section"_s, u"2:45 / 2:45"_s, 1, 1}},
        {"Complete",
         {u"Complete"_s, u"Replay"_s, u"Script complete"_s, u"0:00"_s, u"0 seconds remaining"_s, false,
          u"All sections finished"_s, u"Ready to replay"_s, u"2:45 / 2:45"_s, 1, 1}},
    };
    ASSERT_EQ(std::size(cases), playbackStates().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        StoreHarness h;
        // Made first, so that it follows the Store through every step.
        ClockPresenter presenter(*h.store);
        reachState(h, c.state);
        EXPECT_EQ(shownBy(presenter.face()), c.shown);
        // Read when the Store last changed: a tick that changes nothing is no reason to read again.
        EXPECT_EQ(presenter.face(), ClockFace::of(*h.store, {.now = presenter.face().readAt}));
    }
}

// The moment the face next changes by itself: the clock's boundary itself, a dot between two seconds,
// a second of overtime, and never while nothing moves.
TEST(ClockFace, ChangesAtTheNextShownChange) {
    struct Case {
        const char* name;
        std::function<void(StoreHarness&)> reach; // on sections of 10 s and 6 s, started at 100
        std::optional<double> changesAt;
        std::optional<qint64> overtime = std::nullopt;
    };
    const Case cases[] = {
        {"just started", [](StoreHarness&) {}, 101},
        {"inside a second", [](StoreHarness& h) { h.at(100.3); }, 101},
        {"the dots' window opens on a second", [](StoreHarness& h) { h.at(104.2); }, 105},
        {"the first dot goes out between seconds", [](StoreHarness& h) { h.at(106.2); }, 110 - 10.0 / 3},
        {"the next second comes before the next dot", [](StoreHarness& h) { h.at(106.7); }, 107},
        {"the second dot goes out between seconds", [](StoreHarness& h) { h.at(108.2); }, 110 - 5.0 / 3},
        {"the last part of a second: the section's end", [](StoreHarness& h) { h.at(109.5); }, 110},
        {"a 6 s section's window falls on seconds", [](StoreHarness& h) { h.at(112.5); }, 113},
        {"resumed with 6.73 s left: its seconds keep their phase",
         [](StoreHarness& h) {
             h.at(103.27);
             h.store->pause();
             h.clock.set(150);
             h.store->toggle();
         },
         150.73},
        {"less than a second left after a pause",
         [](StoreHarness& h) {
             h.at(109.7);
             h.store->pause();
             h.clock.set(200);
             h.store->toggle();
         },
         200.3},
        {"a late tick past a section's end", [](StoreHarness& h) { h.at(113.6); }, 114},
        {"paused", [](StoreHarness& h) { h.at(103), h.store->pause(); }, std::nullopt},
        {"jumped", [](StoreHarness& h) { h.store->jump(1); }, std::nullopt},
        {"complete", [](StoreHarness& h) { h.at(130); }, std::nullopt},
        {"holding without overtime", [](StoreHarness& h) { h.store->setAutoAdvance(false), h.at(112); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHarness h;
        h.loadWith({scriptOf({10, 6})});
        h.store->toggle();
        c.reach(h);
        const ClockFace face = ClockFace::of(*h.store, {.now = h.clock.now()});
        ASSERT_EQ(face.changesAt.has_value(), c.changesAt.has_value());
        if (c.changesAt) {
            // Just past the boundary, so that the value has turned when the moment comes.
            EXPECT_GT(*face.changesAt, *c.changesAt);
            EXPECT_LT(*face.changesAt, *c.changesAt + 1e-5);
        }
    }

    // A hold counting its overtime changes every whole second after it began.
    StoreHarness h;
    h.loadWith({scriptOf({10, 6})});
    h.store->setAutoAdvance(false);
    h.store->toggle();
    h.at(110);
    const ClockFace holding = ClockFace::of(*h.store, {.now = 175.5, .heldSince = 110});
    EXPECT_EQ(holding.overtime, 65);
    EXPECT_EQ(holding.clock, u"+1:05"_s);
    EXPECT_EQ(holding.spokenClock, u"65 seconds over"_s);
    ASSERT_TRUE(holding.changesAt);
    EXPECT_NEAR(*holding.changesAt, 176, 1e-5);
}

namespace {

// The values of a face that a view at `resolution` draws.
struct Drawn {
    QString clock;
    bool countdown;
    std::array<bool, ClockFace::dotCount> dots;
    int section, progressStep, readingStep;
    friend bool operator==(const Drawn&, const Drawn&) = default;
};

Drawn drawnBy(const ClockFace& face, const ClockFace::Resolution& resolution) {
    return {face.clock,
            face.countdown,
            face.dots,
            face.section,
            int(std::floor(face.progress * resolution.progressSteps)),
            int(std::floor(face.reading * resolution.readingSteps))};
}

// A script of 10, 6 and 4 s started at 100, paused after 3.2705 s and resumed at 150, so that its
// boundaries fall between the milliseconds of the clock.
void startOffGrid(StoreHarness& h) {
    h.loadWith({scriptOf({10, 6, 4})});
    h.store->toggle();
    h.at(103.2705);
    h.store->pause();
    h.clock.set(150);
    h.store->toggle();
}

} // namespace

// Woken only at the moments it gives, a view shows every change of what it draws in the millisecond it
// happens, and wakes for nothing else: checked against a Store read every millisecond.
TEST(ClockFace, WakingAtItsChangesMissesNoneAndAddsNone) {
    const ClockFace::Resolution resolution{.progressSteps = 37, .readingSteps = 13};
    constexpr double millisecond = 0.001;
    constexpr double end = 150 + 16.73;

    // Every change, as the first millisecond at which it shows.
    std::vector<std::pair<double, Drawn>> changes;
    {
        StoreHarness h;
        startOffGrid(h);
        Drawn last = drawnBy(ClockFace::of(*h.store, {.now = 150}), resolution);
        for (int ms = 1; 150 + ms * millisecond < end + 0.5; ++ms) {
            const double t = 150 + ms * millisecond;
            h.at(t);
            const Drawn now = drawnBy(ClockFace::of(*h.store, {.now = t}), resolution);
            if (!(now == last))
                changes.emplace_back(t, now);
            last = now;
        }
    }
    ASSERT_GT(changes.size(), 17u + 37 + 13) << "seconds, bar steps and reading steps";

    // The wakes the faces ask for, each followed by a tick and a fresh face.
    std::vector<std::pair<double, Drawn>> wakes;
    StoreHarness h;
    startOffGrid(h);
    ClockFace face = ClockFace::of(*h.store, {.now = 150});
    for (;;) {
        std::optional<double> next = face.changesAt;
        if (const std::optional<double> step = face.nextStep(resolution); step && (!next || *step < *next))
            next = step;
        if (!next)
            break;
        h.at(*next);
        face = ClockFace::of(*h.store, {.now = *next});
        wakes.emplace_back(*next, drawnBy(face, resolution));
        ASSERT_LE(wakes.size(), changes.size()) << "woke for nothing";
    }
    ASSERT_EQ(wakes.size(), changes.size());
    for (size_t i = 0; i < wakes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& [shownAt, shown] = changes[i];
        const auto& [wokenAt, drawn] = wakes[i];
        EXPECT_EQ(drawn, shown);
        // In the millisecond the change first shows, never before it.
        EXPECT_GT(wokenAt, shownAt - millisecond);
        EXPECT_LE(wokenAt, shownAt);
    }
}

// A new second is met at its boundary itself, within rounding, whatever the section's phase.
TEST(ClockFace, SecondsAreMetAtTheirBoundary) {
    StoreHarness h;
    startOffGrid(h);
    ClockFace face = ClockFace::of(*h.store, {.now = 150});
    for (int wakes = 0; face.changesAt; ++wakes) {
        ASSERT_LT(wakes, 100);
        const double at = *face.changesAt;
        h.at(at);
        const ClockFace before = face;
        face = ClockFace::of(*h.store, {.now = at});
        if (face.section == before.section && face.clock != before.clock) {
            ASSERT_TRUE(before.sectionEndsAt);
            const double boundary = *before.sectionEndsAt - double(face.secondsLeft);
            EXPECT_GE(at, boundary);
            EXPECT_LT(at - boundary, 2e-6) << face.clock.toStdString();
        }
    }
    EXPECT_TRUE(face.finished);
}

// The plain form carries every shown value; times are relative to the reading.
TEST(ClockFace, JsonFormCarriesWhatIsShown) {
    StoreHarness h;
    reachState(h, "Running");
    const QJsonObject json = ClockFace::of(*h.store, {.now = h.clock.now()}).toJson();
    EXPECT_EQ(json[u"state"_s].toString(), u"Running"_s);
    EXPECT_EQ(json[u"action"_s].toString(), u"Pause"_s);
    EXPECT_EQ(json[u"title"_s].toString(), u"Intro"_s);
    EXPECT_EQ(json[u"sectionTitle"_s].toString(), u"Intro"_s);
    EXPECT_EQ(json[u"text"_s].toString(), u"Say line 1"_s);
    EXPECT_EQ(json[u"clock"_s].toString(), u"0:42"_s);
    EXPECT_EQ(json[u"spokenClock"_s].toString(), u"42 seconds remaining"_s);
    EXPECT_EQ(json[u"secondsLeft"_s].toInt(), 42);
    EXPECT_TRUE(json[u"overtime"_s].isNull());
    EXPECT_FALSE(json[u"countdown"_s].toBool());
    EXPECT_EQ(json[u"dots"_s].toArray(), QJsonArray({false, false, false}));
    EXPECT_EQ(json[u"section"_s].toInt(), 1);
    EXPECT_EQ(json[u"sections"_s].toInt(), 2);
    EXPECT_EQ(json[u"counter"_s].toString(), u"Section 1 of 2"_s);
    EXPECT_EQ(json[u"nextUp"_s].toString(), u"Next: Outro · 1:30"_s);
    EXPECT_TRUE(json[u"hasNext"_s].toBool());
    EXPECT_DOUBLE_EQ(json[u"elapsed"_s].toDouble(), 33.5);
    EXPECT_EQ(json[u"total"_s].toInt(), 165);
    EXPECT_EQ(json[u"figures"_s].toString(), u"0:33 / 2:45"_s);
    EXPECT_DOUBLE_EQ(json[u"progress"_s].toDouble(), 33.5 / 165);
    EXPECT_EQ(json[u"sectionSeconds"_s].toInt(), 75);
    EXPECT_DOUBLE_EQ(json[u"remaining"_s].toDouble(), 41.5);
    EXPECT_DOUBLE_EQ(json[u"reading"_s].toDouble(), 33.5 / 75);
    EXPECT_TRUE(json[u"running"_s].toBool());
    EXPECT_TRUE(json[u"started"_s].toBool());
    EXPECT_FALSE(json[u"waiting"_s].toBool() || json[u"finished"_s].toBool() || json[u"loading"_s].toBool());
    EXPECT_NEAR(json[u"changesIn"_s].toDouble(), 0.5, 1e-5);
    EXPECT_DOUBLE_EQ(json[u"endsIn"_s].toDouble(), 41.5);

    StoreHarness paused;
    reachState(paused, "Paused in the countdown");
    const QJsonObject still = ClockFace::of(*paused.store, {.now = paused.clock.now()}).toJson();
    EXPECT_TRUE(still[u"changesIn"_s].isNull());
    EXPECT_TRUE(still[u"endsIn"_s].isNull());
    EXPECT_EQ(still[u"dots"_s].toArray(), QJsonArray({true, true, false}));
}
