/*
 * Decides when the link opens and closes from two inputs, the preferences and a password that
 * arrives asynchronously. Both lead to apply(), which leaves the link alone until m_ready is set,
 * by the store's answer or by a typed password. Neither m_loading nor m_ready is cleared again, so
 * the store is read at most once per object.
 */
#include "remote/ObsConnection.h"

#include "platform/Preferences.h"
#include "platform/SecretStore.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString passwordKey = u"obs-websocket"_s;

bool isLinkKey(Preferences::Key key) {
    return key == Preferences::Key::ObsEnabled || key == Preferences::Key::ObsHost ||
           key == Preferences::Key::ObsPort;
}

} // namespace

ObsConnection::ObsConnection(Preferences& preferences, SecretStore& secrets, ObsLink& link, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_secrets(secrets), m_link(link) {
    connect(&m_preferences, &Preferences::changed, this, [this](Preferences::Key key) {
        if (isLinkKey(key))
            apply();
    });
    // Asked only once the link is wanted, so a start without it never wakes the desktop's keyring.
    if (m_preferences.obsEnabled())
        loadPassword();
}

void ObsConnection::loadPassword() {
    if (std::exchange(m_loading, true))
        return;
    m_secrets.read(passwordKey, this, [this](Result<QString> stored) {
        // A password typed meanwhile wins over the stored one.
        if (std::exchange(m_ready, true))
            return;
        if (stored) {
            m_password = *stored;
            Q_EMIT passwordChanged();
        } else {
            setPasswordNotice(stored.error().message);
        }
        // Runs after a failed read too: the link then tries with an empty password, enough for a
        // server that asks for none.
        apply();
    });
}

void ObsConnection::setPassword(const QString& password) {
    if (password == m_password)
        return;
    m_password = password;
    Q_EMIT passwordChanged();
    m_secrets.write(passwordKey, password, this, [this](Result<void> stored) {
        setPasswordNotice(stored ? QString() : stored.error().message);
    });
    // Set before apply(), which could otherwise start a read instead of opening the link. A read
    // still under way finds it set and drops its answer.
    m_ready = true;
    apply();
}

void ObsConnection::apply() {
    if (!m_ready) {
        if (m_preferences.obsEnabled())
            loadPassword();
        return;
    }
    if (m_preferences.obsEnabled())
        m_link.open({m_preferences.obsHost(), m_preferences.obsPort(), m_password});
    else
        m_link.close();
}

void ObsConnection::setPasswordNotice(const QString& notice) {
    if (notice == m_passwordNotice)
        return;
    m_passwordNotice = notice;
    Q_EMIT passwordNoticeChanged();
}
