#pragma once

#include "remote/ObsLink.h"

#include <QObject>
#include <QString>

class Preferences;
class SecretStore;

// Keeps the OBS link as the settings say: open to the stored host and port while it is on, closed
// otherwise. The password lives in the secret store and in memory, never in the preferences; until the
// store has answered, the link waits, so that it never tries without the password. The store is asked
// only once the link or its settings are wanted.
class ObsConnection : public QObject {
    Q_OBJECT
public:
    ObsConnection(Preferences& preferences, SecretStore& secrets, ObsLink& link, QObject* parent = nullptr);

    // Reads the password from the secret store, once; the link waits for it.
    void loadPassword();
    QString password() const { return m_password; }
    // Keeps `password` for this run and in the secret store, then reconnects with it.
    void setPassword(const QString& password);
    // A sentence when the secret store did not answer and the password lasts only for this run.
    QString passwordNotice() const { return m_passwordNotice; }
    ObsLink& link() const { return m_link; }

Q_SIGNALS:
    void passwordChanged();
    void passwordNoticeChanged();

private:
    void apply();
    void setPasswordNotice(const QString& notice);

    Preferences& m_preferences;
    SecretStore& m_secrets;
    ObsLink& m_link;
    QString m_password;
    QString m_passwordNotice;
    bool m_loading = false;
    bool m_ready = false; // the stored password has been read, or one was typed
};
