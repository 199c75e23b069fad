#include "library/Store.h"
#include "tests/library/StoreHarness.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

constexpr double interval = 0.05;
constexpr double start = 12345.678901; // an awkward start, so that rounding would show

// Tick times as a busy UI thread delivers them: on a 50 ms grid, each late by 0–200 ms, with a few stalls
// of several seconds after which the grid starts again; never going backwards.
class TickSchedule {
public:
    explicit TickSchedule(unsigned seed) : m_random(seed) {}

    double next() {
        m_grid += interval;
        double t = m_grid + m_late(m_random);
        if (m_stall(m_random) == 0) {
            t += m_stallLength(m_random);
            m_grid = t;
            ++m_stalls;
        }
        m_last = std::max(m_last, t);
        return m_last;
    }
    // A random hold before the user presses Next.
    double hold() { return m_hold(m_random); }
    int stalls() const { return m_stalls; }

private:
    std::mt19937 m_random;
    std::uniform_real_distribution<double> m_late{0, 0.2};
    std::uniform_int_distribution<int> m_stall{0, 200'000}; // a handful per day of ticks
    std::uniform_real_distribution<double> m_stallLength{3, 9};
    std::uniform_real_distribution<double> m_hold{0, 4};
    double m_grid = start;
    double m_last = start;
    int m_stalls = 0;
};

struct Script {
    int sections;
    qint64 seconds;
};

// A Store that started playing `script` at `start`.
struct Started : StoreHarness {
    Started(Script script, bool autoAdvance) {
        loadWith({makeRecording(script.sections, script.seconds)});
        store->setAutoAdvance(autoAdvance);
        clock.set(start);
        store->toggle();
    }
};

class StoreTiming : public testing::TestWithParam<Script> {};

} // namespace

// With auto-advance, every section ends at the first tick at or after its deadline, never before, and the
// progress matches the clock exactly over the whole script, however late or stalled the ticks are.
TEST_P(StoreTiming, AutoAdvanceFollowsTheDeadlines) {
    const Script script = GetParam();
    Started h(script, true);
    Store& store = *h.store;
    TickSchedule ticks(20240601);
    const double end = start + double(store.total());

    int expectedIndex = 0; // sections whose deadline has passed
    for (double t = ticks.next();; t = ticks.next()) {
        h.clock.set(t);
        store.tick();
        while (expectedIndex + 1 < script.sections &&
               start + double((expectedIndex + 1) * script.seconds) <= t)
            ++expectedIndex;
        if (t >= end) {
            EXPECT_TRUE(store.finished());
            EXPECT_EQ(store.index(), script.sections - 1);
            EXPECT_EQ(store.remaining(), 0);
            break;
        }
        if (!store.running() || store.index() != expectedIndex ||
            std::abs(start + store.elapsed() - t) > 1e-6) {
            ADD_FAILURE() << "at " << t - start << " s: running " << store.running() << ", section "
                          << store.index() << " instead of " << expectedIndex << ", elapsed "
                          << store.elapsed();
            break;
        }
    }
    EXPECT_GE(ticks.stalls(), 3);
}

// Without auto-advance, each section holds at zero, and every section runs its full length from the moment
// Next started it, whatever the holds and the lateness.
TEST_P(StoreTiming, HeldSectionsRunTheirFullLength) {
    const Script script = GetParam();
    Started h(script, false);
    Store& store = *h.store;
    TickSchedule ticks(7);

    double sectionStart = start;
    double pressNext = 0;
    int played = 0;
    while (!store.finished()) {
        const double t = ticks.next();
        h.clock.set(t);
        store.tick();
        const double sectionEnd = sectionStart + double(script.seconds);
        if (store.running()) {
            if (t >= sectionEnd || std::abs(store.remaining() - (sectionEnd - t)) > 1e-6) {
                ADD_FAILURE() << "section " << store.index() << " still running " << t - sectionEnd
                              << " s after its end, " << store.remaining() << " s left";
                break;
            }
            continue;
        }
        if (pressNext == 0) {
            // Held at the first tick at or after the end, never before.
            ASSERT_TRUE(store.waiting());
            ASSERT_GE(t, sectionEnd);
            ASSERT_EQ(store.remaining(), 0);
            ++played;
            pressNext = t + ticks.hold();
        } else if (t >= pressNext) {
            pressNext = 0;
            store.toggle();
            sectionStart = t;
            if (store.running()) {
                ASSERT_EQ(store.remaining(), double(script.seconds));
            }
        }
    }
    EXPECT_EQ(played, script.sections);
    EXPECT_GE(ticks.stalls(), 3);
    EXPECT_EQ(store.index(), script.sections - 1);
}

INSTANTIATE_TEST_SUITE_P(Scripts, StoreTiming, testing::Values(Script{24, 3600}, Script{1000, 86}),
                         [](const testing::TestParamInfo<Script>& info) {
                             return std::to_string(info.param.sections) + "x" +
                                    std::to_string(info.param.seconds);
                         });
