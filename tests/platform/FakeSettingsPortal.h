#pragma once

#include "tests/support/PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// The desktop's settings portal as far as Pacewell reads it: Read, with answers held back until the test
// releases them, and SettingChanged. A virtual object, so that it needs no generated code.
class FakeSettingsPortal : public QDBusVirtualObject {
public:
    explicit FakeSettingsPortal(QDBusConnection bus) : m_bus(std::move(bus)) {
        m_registered = m_bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), this) &&
                       m_bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
    }
    bool registered() const { return m_registered; }

    // Settings the portal has, by "group/key"; any other read fails as the real one does.
    QHash<QString, QVariant> values;
    qsizetype heldCount() const { return m_held.size(); }
    // Answers every read so far, in order.
    void release() {
        for (const QDBusMessage& call : std::exchange(m_held, {})) {
            const QString setting =
                call.arguments().at(0).toString() + u'/' + call.arguments().at(1).toString();
            m_bus.send(values.contains(setting)
                           ? call.createReply(QVariant::fromValue(QDBusVariant(values.value(setting))))
                           : call.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                                   QStringLiteral("Requested setting not found")));
        }
    }

    // Tells listeners a setting changed, as the portal does.
    void announce(const QString& group, const QString& key, const QVariant& value) {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.Settings"),
                                                         QStringLiteral("SettingChanged"));
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        m_bus.send(signal);
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        if (message.member() != QStringLiteral("Read") || message.arguments().size() != 2)
            return false;
        m_held << message;
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    QDBusConnection m_bus;
    bool m_registered = false;
    QList<QDBusMessage> m_held;
};
