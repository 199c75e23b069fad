#pragma once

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
    explicit DesktopPortal(QObject* parent = nullptr);

    bool available() const { return m_available; }
    // Calls `done` on this thread with the setting's value, or nothing when the portal has none.
    void read(const QString& group, const QString& key, std::function<void(std::optional<QVariant>)> done);

Q_SIGNALS:
    void settingChanged(const QString& group, const QString& key, const QVariant& value);

private Q_SLOTS:
    void onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value);

private:
    bool m_available = false;
};
