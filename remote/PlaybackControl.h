#pragma once

#include "library/ClockFace.h"
#include "ui/window/ScriptActions.h"

#include <QString>
#include <functional>

class Store;

// Playback as driven from outside the window (media keys, the command line). Everything goes through the
// window's ScriptActions, so a command is refused exactly when the matching menu item is disabled.
// Each command returns false when refused.
class PlaybackControl {
public:
    // `actions` gives the window's record as it is now.
    PlaybackControl(Store& store, std::function<ScriptActions()> actions);

    ScriptActions actions() const { return m_actions(); }
    // Start, pause, resume, next, finish or replay, as the start/pause button does.
    bool toggle();
    // Starts or resumes; nothing while already counting.
    bool play();
    // Pauses; nothing while not counting.
    bool pause();
    bool restart();
    bool next();
    bool previous();
    // What the clock shows, brought up to date with the clock first.
    ClockFace face() const;
    // One line: the state, the section counter, the time left as the clock shows it, the section's title.
    QString status() const;

private:
    Store& m_store;
    std::function<ScriptActions()> m_actions;
};
