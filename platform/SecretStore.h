#pragma once

#include "core/Error.h"

#include <QObject>
#include <QString>
#include <functional>

// Secrets kept by the desktop rather than in a settings file. Answers come later, on `context`'s thread,
// and never once `context` is gone.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The secret stored under `key`, empty when there is none; a sentence when no secret store answers.
    virtual void read(const QString& key, QObject* context, std::function<void(Result<QString>)> done) = 0;
    // Stores `secret` under `key`; an empty one removes it.
    virtual void write(const QString& key, const QString& secret, QObject* context,
                       std::function<void(Result<void>)> done) = 0;
};
