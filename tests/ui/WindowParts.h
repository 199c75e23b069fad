#pragma once

#include "library/TakeLog.h"
#include "library/Takes.h"
#include "tests/ui/WindowServices.h"
#include "ui/window/WindowActions.h"
#include "ui/window/WindowFlows.h"

#include <QFileInfo>
#include <functional>

// The main window's services, flows and actions for a pane shown without the window: `window` stands in
// for it and owns the flows and the actions.
struct WindowParts : WindowServices {
    Takes takes;
    WindowFlows& flows;
    WindowActions& actions;

    WindowParts(Store& store, const QString& libraryPath, std::function<double()> now, QWidget* window)
        : takes(store, std::move(now), TakeLog::pathBeside(libraryPath)),
          flows(*new WindowFlows(store, forWindow(takes), QFileInfo(libraryPath).absolutePath(), window)),
          actions(*new WindowActions(store, takes, flows, window)) {}
    // Before the services they use.
    ~WindowParts() {
        delete &actions;
        delete &flows;
    }
    WindowParts(const WindowParts&) = delete;
    WindowParts& operator=(const WindowParts&) = delete;

    // Triggers `command` as its menu item would; false when the item is disabled.
    bool trigger(WindowCommands::Command command) const {
        QAction* action = actions.action(command);
        const bool enabled = action->isEnabled();
        action->trigger();
        return enabled;
    }
};
