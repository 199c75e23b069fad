#pragma once

#include "core/Recording.h"

#include <optional>

// Which of the main window's sheets, dialogs and panels are open, and the file work in progress;
// at most one presentation at a time.
struct Presentations {
    std::optional<Recording> editing; // the editor sheet shows this script
    bool deleting = false;
    bool importing = false;
    bool showingFormat = false;
    bool confirmingRecovery = false;
    bool dropTargeted = false;
    bool importingFile = false;
    bool exporting = false;
    bool showingTake = false;
    bool exportingChapters = false;
    bool exportingCut = false;

    // A presentation is open, or a file is being read or written for one; a hovering drag does not count.
    bool busy() const {
        return editing || deleting || importing || showingFormat || confirmingRecovery || importingFile ||
               exporting || showingTake || exportingChapters || exportingCut;
    }
};
