/*
 * Replays recorder events on a timeline and checks how clock seconds map to seconds in the video.
 * Each case makes all its calls first and is probed afterwards, so the probes also ask about
 * moments before the latest event. The end is compared last.
 */
#include "core/VideoTimeline.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

struct Probe {
    double at;
    // Empty while no video has begun, unlike 0, which a moment before the start gives.
    std::optional<double> video;
};

} // namespace

// What the recorder said, and when, against the video time of moments worked out by hand.
TEST(VideoTimeline, VideoTimeOfEachMomentTable) {
    const struct {
        const char* name;
        std::function<void(VideoTimeline&)> said;
        QList<Probe> probes;
        // Empty until a stop, and again after a new start.
        std::optional<double> end;
    } cases[] = {
        {"nothing said yet", [](VideoTimeline&) {}, {{5, std::nullopt}}, std::nullopt},
        {"started at 10: before it the first frame, after it the clock",
         [](VideoTimeline& t) { t.start(10); },
         {{3, 0}, {10, 0}, {12.5, 2.5}, {100, 90}},
         std::nullopt},
        {"paused from 20 to 28: the video stands",
         [](VideoTimeline& t) {
             t.start(10);
             t.pause(20);
             // The 8 s paused drop out from here on: 30 - 10 - 8 = 12.
             t.resume(28);
         },
         {{19, 9}, {20, 10}, {25, 10}, {28, 10}, {30, 12}},
         std::nullopt},
        {"stopped at 40 after a pause: later moments are its end",
         [](VideoTimeline& t) {
             t.start(10);
             t.pause(20);
             t.resume(28);
             t.stop(40);
             t.resume(50); // nothing changes once stopped
         },
         {{39, 21}, {40, 22}, {60, 22}},
         22},
        {"stopped while paused",
         [](VideoTimeline& t) {
             t.start(0);
             t.pause(5);
             // The end is where the video stood, 5, not the 9 s on the clock.
             t.stop(9);
         },
         {{7, 5}, {9, 5}, {12, 5}},
         5},
        {"joined 30 s in at 100",
         [](VideoTimeline& t) { t.join(100, 30, false); },
         {{60, 0}, {80, 10}, {100, 30}, {101, 31}},
         std::nullopt},
        {"joined while paused at 12 s",
         [](VideoTimeline& t) {
             // Moments before the join count back from 12 without a break, so 95 gives 7.
             t.join(100, 12, true);
             t.resume(110);
         },
         {{95, 7}, {100, 12}, {105, 12}, {111, 13}},
         std::nullopt},
        {"a second pause changes nothing",
         [](VideoTimeline& t) {
             t.start(0);
             t.pause(10);
             // The pause still runs from 10; counted from 12, the probe at 14 would give 12.
             t.pause(12);
             t.resume(15);
         },
         {{12, 10}, {14, 10}, {16, 11}},
         std::nullopt},
        {"a moment that seems earlier is taken as the latest",
         [](VideoTimeline& t) {
             t.start(0);
             t.pause(10);
             // Taken as 10, which leaves a pause of no length.
             t.resume(8);
         },
         {{9, 9}, {12, 12}},
         std::nullopt},
        {"a new start begins a new video",
         [](VideoTimeline& t) {
             t.start(0);
             t.stop(5);
             t.start(20);
         },
         {{10, 0}, {25, 5}},
         std::nullopt},
    };
    for (const auto& c : cases) {
        VideoTimeline timeline;
        c.said(timeline);
        // Compared exactly, so probes need values that doubles hold without rounding.
        for (const Probe& probe : c.probes)
            EXPECT_EQ(timeline.videoAt(probe.at), probe.video) << c.name << " at " << probe.at;
        EXPECT_EQ(timeline.end(), c.end) << c.name;
    }
}
