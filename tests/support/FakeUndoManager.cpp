/*
 * Keeps registrations in a list used as a stack.
 */
#include "tests/support/FakeUndoManager.h"

void FakeUndoManager::registerUndo(const QString& actionName, std::function<void()> undo) {
    m_registrations.append({actionName, std::move(undo)});
}

QStringList FakeUndoManager::actionNames() const {
    QStringList names;
    for (const Registration& registration : m_registrations)
        names.append(registration.actionName);
    return names;
}

bool FakeUndoManager::undo() {
    if (m_registrations.isEmpty())
        return false;
    // Taken off before it runs, so that anything the undo registers itself stays in the list.
    const Registration latest = m_registrations.takeLast();
    latest.undo();
    return true;
}
