#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariant>
#include <functional>
#include <optional>

class QDBusVariant;

// The desktop's settings as the freedesktop portal publishes them (org.freedesktop.portal.Settings).
// Every read is asynchronous, so a slow or missing portal never holds up the window; without a session bus
// every read answers "absent".
class DesktopPortal : public QObject {
    Q_OBJECT
public:
    // The portal on the session bus.
    explicit DesktopPortal(QObject* parent = nullptr);
    // The portal on `bus`, as tests provide one.
    explicit DesktopPortal(const QDBusConnection& bus, QObject* parent = nullptr);
    // The session bus, or a connection that is not connected when the session has none.
    static QDBusConnection sessionBusIfAny();

    bool available() const { return m_available; }
    // Calls `done` on this thread with the setting's value, or nothing when the portal has none; never once
    // `context` (the one asking) has gone.
    void read(const QString& group, const QString& key, const QObject* context,
              std::function<void(std::optional<QVariant>)> done);

Q_SIGNALS:
    void settingChanged(const QString& group, const QString& key, const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    QDBusConnection m_bus;
    bool m_available = false;
};
