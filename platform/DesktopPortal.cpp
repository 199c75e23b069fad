#include "platform/DesktopPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString service = u"org.freedesktop.portal.Desktop"_s;
const QString objectPath = u"/org/freedesktop/portal/desktop"_s;
const QString interface = u"org.freedesktop.portal.Settings"_s;

// The portal wraps values in one or two variants depending on its version.
QVariant unwrapped(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

} // namespace

// Without an address libdbus may try to launch a bus of its own; a desktop session always sets one.
QDBusConnection DesktopPortal::sessionBusIfAny() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QDBusConnection(QString());
    return QDBusConnection::sessionBus();
}

DesktopPortal::DesktopPortal(QObject* parent) : DesktopPortal(sessionBusIfAny(), parent) {}

DesktopPortal::DesktopPortal(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), m_bus(bus), m_available(bus.isConnected()) {
    if (!m_available)
        return;
    // The bus finds the slot's argument types by name, which a type has only once registered; without
    // this the subscription fails silently and later changes of the desktop go unseen.
    qRegisterMetaType<QDBusVariant>();
    m_bus.connect(service, objectPath, interface, u"SettingChanged"_s, this,
                  SLOT(onSettingChanged(QString, QString, QDBusVariant)));
}

void DesktopPortal::read(const QString& group, const QString& key, const QObject* context,
                         std::function<void(std::optional<QVariant>)> done) {
    if (!m_available) {
        done(std::nullopt);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, objectPath, interface, u"Read"_s);
    call << group << key;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
    // The answer goes to the one who asked, and to no one once it has gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, done = std::move(done)] {
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        if (reply.isError())
            done(std::nullopt);
        else
            done(unwrapped(reply.value().variant()));
    });
}

void DesktopPortal::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value) {
    Q_EMIT settingChanged(group, key, unwrapped(value.variant()));
}
