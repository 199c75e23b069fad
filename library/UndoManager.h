#pragma once

#include <QString>
#include <functional>

// The undo facility the Store registers its undo actions with.
class UndoManager {
public:
    virtual ~UndoManager() = default;
    // Offer `undo` to the user under the action name `actionName`.
    virtual void registerUndo(const QString& actionName, std::function<void()> undo) = 0;
};
