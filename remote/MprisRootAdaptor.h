/*
 * Exposes an adaptor to Qt's D-Bus support, with constant answers for the properties and two slots
 * that act on the player it is built on.
 */
#pragma once

#include <QDBusAbstractAdaptor>
#include <QStringList>

class MediaPlayer;

// The media player's root interface on the bus: who it is, raising its window and quitting.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit CONSTANT)
    Q_PROPERTY(bool CanRaise READ canRaise CONSTANT)
    Q_PROPERTY(bool HasTrackList READ hasTrackList CONSTANT)
    Q_PROPERTY(QString Identity READ identity CONSTANT)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry CONSTANT)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes CONSTANT)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes CONSTANT)

public:
    // `player` must not be null: the slots use it unchecked. As the QObject parent it also deletes
    // this adaptor.
    explicit MprisRootAdaptor(MediaPlayer* player);

    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const;
    QString desktopEntry() const;
    // Nothing can be opened from outside.
    QStringList supportedUriSchemes() const { return {}; }
    QStringList supportedMimeTypes() const { return {}; }

public Q_SLOTS:
    // Slot names become the D-Bus method names, so renaming one changes the interface that callers
    // on the bus see.
    void Raise();
    void Quit();

private:
    MediaPlayer* m_player;
};
