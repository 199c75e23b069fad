#pragma once

#include "platform/AccessibilitySettings.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Preferences.h"
#include "platform/Screens.h"
#include "platform/SystemColorScheme.h"
#include "platform/UndoStack.h"
#include "ui/window/MainWindow.h"

#include <memory>

// The desktop services a main window asks for, as a test makes them: temporary preferences, the dialog
// seams ready to steer.
struct WindowServices {
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    SystemColorScheme colorScheme;
    AccessibilitySettings accessibility;
    UndoStack undo;
    FileDialogs fileDialogs;
    MessageBoxes messageBoxes;
    // The desktop's screens; a test of the stage view puts its own list here before the window is made.
    std::unique_ptr<Screens> screens = std::make_unique<Screens>();

    MainWindow::Services forWindow(Takes& takes) {
        return {*preferences, colorScheme, accessibility, undo, fileDialogs, messageBoxes, takes, *screens};
    }
};
