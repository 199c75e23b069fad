#pragma once

#include "platform/SecretStore.h"

#include <QHash>
#include <QTimer>

// A secret store in memory that answers from the event loop, as the desktop's does; with `available`
// false it answers like a desktop without one.
struct FakeSecretStore : SecretStore {
    QHash<QString, QString>* secrets;
    int* reads;
    bool available = true;

    FakeSecretStore(QHash<QString, QString>* kept, int* reads, bool available = true)
        : secrets(kept), reads(reads), available(available) {}

    void read(const QString& key, QObject* context, std::function<void(Result<QString>)> done) override {
        ++*reads;
        QTimer::singleShot(0, context, [this, key, done = std::move(done)] {
            if (available)
                done(secrets->value(key));
            else
                done(failure(QStringLiteral("No secret store answered.")));
        });
    }
    void write(const QString& key, const QString& secret, QObject* context,
               std::function<void(Result<void>)> done) override {
        QTimer::singleShot(0, context, [this, key, secret, done = std::move(done)] {
            if (!available)
                return done(failure(QStringLiteral("No secret store answered.")));
            if (secret.isEmpty())
                secrets->remove(key);
            else
                secrets->insert(key, secret);
            done({});
        });
    }
};
