#pragma once

class AccessibilitySettings;
class FileDialogs;
class MessageBoxes;
class Preferences;
class SystemColorScheme;
class UndoStack;

// The desktop services a window works with. The application owns them and outlives every window;
// tests hand in their own, with seams set.
struct Desktop {
    Preferences* preferences = nullptr;
    SystemColorScheme* colorScheme = nullptr;
    AccessibilitySettings* accessibility = nullptr;
    UndoStack* undo = nullptr;
    FileDialogs* fileDialogs = nullptr;
    MessageBoxes* messageBoxes = nullptr;
};
