#include "platform/UndoStack.h"

#include <QAction>
#include <QUndoCommand>
#include <QUndoStack>

namespace {

// One registered undo: nothing to do when pushed (the change has happened), the undo when undone.
class UndoCallback : public QUndoCommand {
public:
    UndoCallback(const QString& actionName, std::function<void()> undo)
        : QUndoCommand(actionName), m_undo(std::move(undo)) {}

    void undo() override {
        // Obsolete after undo: the stack deletes it, so no redo is offered.
        setObsolete(true);
        if (m_undo)
            m_undo();
    }
    void redo() override {}

private:
    std::function<void()> m_undo;
};

// The names the Store registers, which reach registerUndo() as untranslated keys: listed here so that the
// translation tools find them in this class's context.
[[maybe_unused]] constexpr const char* actionNames[] = {
    QT_TRANSLATE_NOOP("UndoStack", "Delete script"),
};

} // namespace

UndoStack::UndoStack(QObject* parent) : QObject(parent), m_stack(new QUndoStack(this)) {}

void UndoStack::registerUndo(const QString& actionName, std::function<void()> undo) {
    m_stack->push(new UndoCallback(tr(actionName.toUtf8().constData()), std::move(undo)));
}

QAction* UndoStack::createUndoAction(QObject* parent) const {
    return m_stack->createUndoAction(parent);
}

QAction* UndoStack::createRedoAction(QObject* parent) const {
    return m_stack->createRedoAction(parent);
}
