#pragma once

#include "core/Error.h"

#include <QAction>
#include <QFuture>
#include <optional>

// The main window's commands as the drivers outside it see them: the media player, the command-line
// remote, the OBS follower and any later one. Each command is one QAction, enabled exactly when its menu
// item is; a driver checks isEnabled() and calls trigger(), or calls run(), which does both and tells how
// it went. Only this header is shared with those drivers, so they never depend on the window's widgets.
class WindowCommands {
public:
    enum class Command {
        NewScript,
        ImportMarkdown,
        ExportScript,
        EditScript,
        DeleteScript,
        ExportChapters,
        ExportRoughCut,
        FormatHelp,
        StartPause,
        PreviousSection,
        NextSection,
        RetakeSection,
        RestartScript,
        LastTake,
        StageView,
    };

    virtual ~WindowCommands() = default;

    // The command's action, owned by the window.
    virtual QAction* action(Command command) const = 0;
    // Triggers the command as its menu item does. Nothing when its action is disabled; otherwise a future
    // that finishes once the outcome is known, with a failure when the command turned the request down,
    // such as a start that OBS could not begin, in the sentence the window shows. Most commands finish at
    // once; a start that waits for OBS finishes when OBS answers.
    virtual std::optional<QFuture<Result<void>>> run(Command command) = 0;
};
