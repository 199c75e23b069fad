#pragma once

#include "remote/MediaPlayer.h"
#include "tests/support/PrivateBus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QList>
#include <QObject>
#include <QTest>
#include <QVariantMap>

// Another program on the bus, talking to the media player: calls wait for their answers while the event
// loop runs, so that the player, in this same process, can answer them.
class BusClient : public QObject {
    Q_OBJECT
public:
    explicit BusClient(QDBusConnection bus) : m_bus(std::move(bus)) {
        m_bus.connect(MediaPlayer::serviceName, MediaPlayer::objectPath,
                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                      this, SLOT(onPropertiesChanged(QString, QVariantMap, QStringList)));
        m_bus.connect(MediaPlayer::serviceName, MediaPlayer::objectPath, player, QStringLiteral("Seeked"),
                      this, SLOT(onSeeked(qlonglong)));
    }

    inline static const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");
    inline static const QString root = QStringLiteral("org.mpris.MediaPlayer2");

    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message = QDBusMessage::createMethodCall(MediaPlayer::serviceName,
                                                              MediaPlayer::objectPath, interface, method);
        message.setArguments(arguments);
        QDBusPendingCall pending = m_bus.asyncCall(message);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 5000))
            qFatal("no answer from the media player");
        return pending.reply();
    }
    void callPlayer(const QString& method) { call(player, method); }
    QVariant property(const QString& name, const QString& interface = player) {
        const QDBusMessage reply =
            call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
        return reply.arguments().isEmpty() ? QVariant()
                                           : plain(reply.arguments().first().value<QDBusVariant>().variant());
    }
    QVariantMap metadata() { return property(QStringLiteral("Metadata")).toMap(); }
    // Every signal sent before this has arrived once it returns.
    void sync() {
        property(QStringLiteral("PlaybackStatus"));
        // The answer is taken as soon as it arrives; signals that came before it still wait in the queue.
        QCoreApplication::sendPostedEvents();
    }

    // A nested a{sv} arrives as a QDBusArgument.
    static QVariant plain(const QVariant& value) {
        if (value.canConvert<QDBusArgument>())
            return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        return value;
    }

    QList<QVariantMap> changes;
    QList<qlonglong> seeks;

private Q_SLOTS:
    void onPropertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface != player)
            return;
        QVariantMap values;
        for (auto it = changed.begin(); it != changed.end(); ++it)
            values.insert(it.key(), plain(it.value()));
        changes << values;
    }
    void onSeeked(qlonglong position) { seeks << position; }

private:
    QDBusConnection m_bus;
};
