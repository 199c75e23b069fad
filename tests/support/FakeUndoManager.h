#pragma once

#include "library/UndoManager.h"

#include <QList>
#include <QString>
#include <functional>

// Records what was registered, and undoes the latest registration on request as Edit > Undo would.
class FakeUndoManager : public UndoManager {
public:
    struct Registration {
        QString actionName;
        std::function<void()> undo;
    };

    void registerUndo(const QString& actionName, std::function<void()> undo) override;

    const QList<Registration>& registrations() const { return m_registrations; }
    QStringList actionNames() const;
    // Runs and forgets the latest registration; false when there is none.
    bool undo();

private:
    QList<Registration> m_registrations;
};
