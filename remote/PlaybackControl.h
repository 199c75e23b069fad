#pragma once

#include "core/Error.h"
#include "library/ClockFace.h"
#include "ui/window/WindowCommands.h"

#include <QFuture>
#include <QString>
#include <optional>

class Store;

// Playback as driven from outside the window (media keys, the command line, OBS). Everything goes through
// the window's commands, so a command is refused exactly when the matching menu item is disabled.
class PlaybackControl {
public:
    // Nothing when refused because the menu item is disabled; otherwise how the command went, which may
    // still be a refusal with the window's sentence (a start that OBS could not begin).
    using Outcome = std::optional<QFuture<Result<void>>>;

    PlaybackControl(Store& store, WindowCommands& commands);

    WindowCommands& commands() const { return m_commands; }
    // Whether the menu item of `command` is enabled now.
    bool allows(WindowCommands::Command command) const;
    // Start, pause, resume, next, finish or replay, as the start/pause button does.
    Outcome toggle();
    // Starts or resumes; nothing to do while already counting.
    Outcome play();
    // Pauses; nothing to do while not counting.
    Outcome pause();
    Outcome restart();
    // Starts the current section again from its full time.
    Outcome retake();
    Outcome next();
    Outcome previous();
    // What the clock shows, brought up to date with the clock first.
    ClockFace face() const;
    // One line: the state, the section counter, the time left as the clock shows it, the section's title.
    QString status() const;

private:
    // Done at once when allowed, for a command that has nothing to do now.
    Outcome nothingToDo() const;

    Store& m_store;
    WindowCommands& m_commands;
};
