#pragma once

#include <QString>
#include <functional>

// The ready-made menu actions and flags a main window publishes for its scene. A plain value: the menus
// take a fresh copy whenever the window's state changes, enable items from the flags and call the actions,
// which read the window's state when they run, not when the record was made.
struct ScriptActions {
    std::function<void()> newScript;
    std::function<void()> edit;
    std::function<void()> importFile;
    std::function<void()> exportScript;
    std::function<void()> deleteScript;
    std::function<void()> help;
    std::function<void()> play;
    std::function<void()> previous;
    std::function<void()> next;
    std::function<void()> restart;
    std::function<void()> lastTake;
    std::function<void()> exportChapters;
    // The library can be changed: nothing loads, saves or waits for recovery, and nothing is open.
    bool canEdit = false;
    // canEdit, and a script is selected.
    bool hasScript = false;
    bool canPrevious = false;
    bool canNext = false;
    // hasScript, and the selected script has a take.
    bool hasTake = false;
    // The label of the start/pause button ("Start", "Pause", …), shown untranslated.
    QString actionLabel;
};
