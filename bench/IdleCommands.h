#pragma once

#include "ui/window/WindowCommands.h"

#include <QMap>

// Window commands for a pane measured on its own: always enabled, and doing nothing, since the benchmark
// drives the Store itself.
class IdleCommands : public WindowCommands {
public:
    QAction* action(Command command) const override {
        if (!m_actions.contains(command))
            m_actions.insert(command, new QAction(&m_owner));
        return m_actions.value(command);
    }
    std::optional<QFuture<Result<void>>> run(Command) override { return std::nullopt; }

private:
    mutable QObject m_owner;
    mutable QMap<Command, QAction*> m_actions;
};
