#pragma once

#include "library/UndoManager.h"

#include <QObject>

class QAction;
class QUndoStack;

// The window's undo history. Edit ▸ Undo reads "Undo <action name>"; an undone step is dropped, so it
// offers no redo (restoring a deleted script again would need the Store, not the stack).
class UndoStack : public QObject, public UndoManager {
    Q_OBJECT
public:
    explicit UndoStack(QObject* parent = nullptr);

    void registerUndo(const QString& actionName, std::function<void()> undo) override;

    QUndoStack* stack() const { return m_stack; }
    // Menu actions that follow the stack's state and texts.
    QAction* createUndoAction(QObject* parent) const;
    QAction* createRedoAction(QObject* parent) const;

private:
    QUndoStack* m_stack;
};
