/*
 * Joins two ways of driving the window, the media player and the hand-over channel, to one
 * PlaybackControl. A channel request runs through its handler to run() and carryOut(), and the
 * future outcome is turned first into an Answer and then into JSON.
 */
#include "remote/RemoteControl.h"

#include "library/ResumeOn.h"
#include "platform/SingleInstance.h"

#include <QTimer>

RemoteControl::RemoteControl(Store& store, WindowCommands& commands, SingleInstance& channel,
                             MediaPlayer::Window hooks, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_control(store, commands),
      m_player(new MediaPlayer(store, m_control, std::move(hooks), this)) {
    // With m_player as the timer's context, the call is dropped if the player is gone before the
    // event loop gets to it.
    QTimer::singleShot(0, m_player, [player = m_player, bus] { player->publishOn(bus); });
    for (const RemoteCommand& command : RemoteCommand::all())
        channel.setHandler(command.name(), [this, command](const QJsonObject&) {
            return resumeOn(this, run(command),
                            [](const RemoteCommand::Answer& answer) { return answer.toJson(); });
        });
}

QFuture<RemoteCommand::Answer> RemoteControl::run(RemoteCommand command) {
    using Answer = RemoteCommand::Answer;
    // Status has to be answered here: it runs no window command, and carryOut() treats it as
    // unreachable.
    if (command.kind == RemoteCommand::Kind::Status)
        return QtFuture::makeReadyFuture(Answer{false, m_control.status(), {}});
    const PlaybackControl::Outcome outcome = carryOut(command.kind);
    // A disabled menu item yields a refusal without a reason, for which RemoteClient has its own
    // sentence. A command that ran and failed brings its message along below.
    if (!outcome)
        return QtFuture::makeReadyFuture(Answer{true, {}, {}});
    return resumeOn(this, *outcome, [](const Result<void>& result) {
        return result ? Answer{} : Answer{true, {}, result.error().message};
    });
}

PlaybackControl::Outcome RemoteControl::carryOut(RemoteCommand::Kind kind) {
    switch (kind) {
    case RemoteCommand::Kind::Toggle:
        return m_control.toggle();
    case RemoteCommand::Kind::Pause:
        return m_control.pause();
    case RemoteCommand::Kind::Next:
        return m_control.next();
    case RemoteCommand::Kind::Previous:
        return m_control.previous();
    case RemoteCommand::Kind::Retake:
        return m_control.retake();
    case RemoteCommand::Kind::Restart:
        return m_control.restart();
    case RemoteCommand::Kind::Stage:
        return m_control.commands().run(WindowCommands::Command::StageView);
    case RemoteCommand::Kind::Status:
        break;
    }
    Q_UNREACHABLE();
    return std::nullopt;
}
