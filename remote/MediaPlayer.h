#pragma once

#include "remote/PlaybackControl.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class Store;

// Pacewell as a media player on the session bus, so that media keys, the desktop's media controls and
// phone remotes drive playback. It announces changes of state only, never the countdown's ticks: clients
// move the position on by themselves while it plays. Its commands answer the bus call once their outcome
// is known, with an error when they were refused.
class MediaPlayer : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    struct Window {
        std::function<void()> raise;
        std::function<void()> quit; // as the menu's Quit does
    };

    MediaPlayer(const Store& store, PlaybackControl& control, Window window, QObject* parent = nullptr);
    ~MediaPlayer() override;

    static const QString serviceName;
    static const QString objectPath;
    // Puts the player on `bus`; false, logged once, when there is no bus or the name is taken.
    bool publishOn(QDBusConnection bus);

    // What the bus interfaces read.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    // Microseconds into the current section.
    qlonglong position() const;
    bool canPlay() const;
    bool canGoNext() const;
    bool canGoPrevious() const;
    PlaybackControl& control() const { return m_control; }
    // Answers the bus call being handled with `outcome`: an error when the command was refused, and for a
    // command that waits (a start OBS must begin) once it is known.
    void answer(const PlaybackControl::Outcome& outcome);
    void raise() const;
    void quit() const;

public Q_SLOTS:
    // The window's actions may have changed; announces what did once the current event is done.
    void refresh();

Q_SIGNALS:
    // The position moved other than by playing on: a jump or a restart.
    void seeked(qlonglong position);

private:
    struct State {
        QString status;
        QVariantMap metadata;
        bool canPlay = false;
        bool canGoNext = false;
        bool canGoPrevious = false;
        bool cued = false; // stopped at the start of a section
    };

    State state() const;
    void announce();

    const Store& m_store;
    PlaybackControl& m_control;
    Window m_window;
    std::optional<QDBusConnection> m_bus;
    State m_announced;
    bool m_pending = false;
};
