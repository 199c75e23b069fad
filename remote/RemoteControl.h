#pragma once

#include "platform/DesktopPortal.h"
#include "remote/MediaPlayer.h"
#include "remote/PlaybackControl.h"
#include "remote/RemoteCommand.h"

#include <QDBusConnection>
#include <QFuture>
#include <QObject>

class SingleInstance;
class Store;

// Drives the main window from outside it: the media player on the session bus, and the command-line
// remote's requests on the hand-over channel. Both act through the window's commands.
class RemoteControl : public QObject {
    Q_OBJECT
public:
    // The media player goes on `bus` once the event loop runs, so that the first frame never waits for the
    // bus. Without a bus, or with the player's name taken, the remote works without the media player.
    RemoteControl(Store& store, WindowCommands& commands, SingleInstance& channel, MediaPlayer::Window hooks,
                  QDBusConnection bus = DesktopPortal::sessionBusIfAny(), QObject* parent = nullptr);

    MediaPlayer& player() const { return *m_player; }
    // Carries out `command`; the answer comes once the outcome is known.
    QFuture<RemoteCommand::Answer> run(RemoteCommand command);

private:
    PlaybackControl::Outcome carryOut(RemoteCommand::Kind kind);

    PlaybackControl m_control;
    MediaPlayer* m_player;
};
