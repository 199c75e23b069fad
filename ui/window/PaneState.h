#pragma once

// What the panes of the main window need to know about the window itself: whether a script can be acted
// on, and whether one of its sheets, dialogs or file panels is open. The window hands a fresh copy to each
// pane whenever either changes.
struct PaneState {
    // The library can be changed, nothing is open, and a script is selected.
    bool hasScript = false;
    // A sheet, dialog or file panel of the window is open, or a file is being read or written.
    bool modalOpen = false;
    // hasScript, and the script has a take to look back on.
    bool hasTake = false;

    friend bool operator==(const PaneState&, const PaneState&) = default;
};
