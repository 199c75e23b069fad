#include "remote/RemoteControl.h"

#include "platform/SingleInstance.h"
#include "ui/window/MainWindow.h"

#include <QTimer>

RemoteControl::RemoteControl(MainWindow& window, SingleInstance& channel, MediaPlayer::Window hooks,
                             QDBusConnection bus, QObject* parent)
    : QObject(parent), m_control(window.store(), [&window] { return window.scriptActions(); }),
      m_player(new MediaPlayer(window.store(), m_control, std::move(hooks), this)) {
    connect(&window, &MainWindow::scriptActionsChanged, m_player, &MediaPlayer::refresh);
    QTimer::singleShot(0, m_player, [player = m_player, bus] { player->publishOn(bus); });
    for (const RemoteCommand& command : RemoteCommand::all())
        channel.setHandler(command.name(),
                           [this, command](const QJsonObject&) { return run(command).toJson(); });
}

RemoteCommand::Answer RemoteControl::run(RemoteCommand command) {
    switch (command.kind) {
    case RemoteCommand::Kind::Toggle:
        return {!m_control.toggle(), {}};
    case RemoteCommand::Kind::Pause:
        return {!m_control.pause(), {}};
    case RemoteCommand::Kind::Next:
        return {!m_control.next(), {}};
    case RemoteCommand::Kind::Previous:
        return {!m_control.previous(), {}};
    case RemoteCommand::Kind::Restart:
        return {!m_control.restart(), {}};
    case RemoteCommand::Kind::Status:
        return {false, m_control.status()};
    }
    Q_UNREACHABLE();
    return {};
}
