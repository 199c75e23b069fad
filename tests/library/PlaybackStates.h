#pragma once

#include "tests/library/StoreHarness.h"

#include <functional>
#include <string_view>
#include <vector>

// Two sections: Intro of 75 s, then Outro of 90 s.
inline Recording introOutro() {
    Recording recording = scriptOf({75, 90});
    recording.cues[0].title = QStringLiteral("Intro");
    recording.cues[1].title = QStringLiteral("Outro");
    return recording;
}

// The playback states a clock view tells apart, and no script at all, each reached from a fresh harness
// (clock at 100) on introOutro(): the one list of steps behind every view's table of states.
struct PlaybackState {
    const char* name;
    std::function<void(StoreHarness&)> reach;
};

inline const std::vector<PlaybackState>& playbackStates() {
    const auto playing = [](std::function<void(StoreHarness&)> then) {
        return [then](StoreHarness& h) {
            h.loadWith({introOutro()});
            then(h);
        };
    };
    static const std::vector<PlaybackState> states{
        {"Loading", [](StoreHarness&) {}},
        {"No script selected", [](StoreHarness& h) { h.loadWith({}); }},
        {"Ready", playing([](StoreHarness&) {})},
        {"Ready on the last section", playing([](StoreHarness& h) { h.store->jump(1); })},
        {"Running", playing([](StoreHarness& h) {
             h.store->toggle();
             h.at(133.5);
         })},
        {"Paused in the countdown", playing([](StoreHarness& h) {
             h.store->toggle();
             h.at(172.5);
             h.store->toggle();
             h.at(300);
         })},
        {"Waiting, a next section exists", playing([](StoreHarness& h) {
             h.store->setAutoAdvance(false);
             h.store->toggle();
             h.at(180);
         })},
        {"Waiting on the last section", playing([](StoreHarness& h) {
             h.store->setAutoAdvance(false);
             h.store->jump(1);
             h.store->toggle();
             h.at(190);
         })},
        {"Complete", playing([](StoreHarness& h) {
             h.store->toggle();
             h.at(265);
         })},
    };
    return states;
}

// Brings `h` into the state named `name`, one of playbackStates().
inline void reachState(StoreHarness& h, std::string_view name) {
    for (const PlaybackState& state : playbackStates())
        if (name == state.name) {
            state.reach(h);
            return;
        }
    qFatal("no playback state named %s", name.data());
}
