#pragma once

#include "platform/SecretStore.h"

// Secrets in the desktop's Secret Service (or the platform's keychain), through QtKeychain.
class KeychainSecretStore : public SecretStore {
public:
    void read(const QString& key, QObject* context, std::function<void(Result<QString>)> done) override;
    void write(const QString& key, const QString& secret, QObject* context,
               std::function<void(Result<void>)> done) override;
};
