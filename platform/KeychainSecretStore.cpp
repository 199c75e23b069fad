/*
 * Reads, writes and deletes secrets through asynchronous QtKeychain jobs, all filed under one
 * service name. Both operations build a job and give it to run(), which sets the key, connects the
 * callback and starts it. An empty string stands for "no secret" in both directions: writing one
 * deletes the entry, and reading a missing entry yields one.
 */
#include "platform/KeychainSecretStore.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString service = u"Pacewell"_s;

// One message covers every failure other than a missing entry, whatever the job's own error was.
Error unavailable() {
    return Error{QCoreApplication::translate(
        "KeychainSecretStore",
        "No secret store answered, so the password is kept only until Pacewell quits.")};
}

// Starts `job` and calls `done` with it when it finishes, unless `context` went first.
void run(QKeychain::Job* job, const QString& key, QObject* context,
         std::function<void(const QKeychain::Job&)> done) {
    // Never the insecure fallback: it would write the secret into a plain settings file.
    job->setInsecureFallback(false);
    job->setKey(key);
    // Connected before the start, so the result cannot be missed.
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [done = std::move(done)](QKeychain::Job* finished) { done(*finished); });
    job->start();
}

} // namespace

void KeychainSecretStore::read(const QString& key, QObject* context,
                               std::function<void(Result<QString>)> done) {
    auto* job = new QKeychain::ReadPasswordJob(service);
    // `job` is captured as well because run() passes on the base type, which has no textData().
    run(job, key, context, [job, done = std::move(done)](const QKeychain::Job& finished) {
        if (finished.error() == QKeychain::NoError)
            done(job->textData());
        else if (finished.error() == QKeychain::EntryNotFound)
            done(QString());
        else
            done(std::unexpected(unavailable()));
    });
}

void KeychainSecretStore::write(const QString& key, const QString& secret, QObject* context,
                                std::function<void(Result<void>)> done) {
    QKeychain::Job* job = nullptr;
    // Deleting rather than storing an empty value leaves no entry behind.
    if (secret.isEmpty()) {
        job = new QKeychain::DeletePasswordJob(service);
    } else {
        auto* writing = new QKeychain::WritePasswordJob(service);
        writing->setTextData(secret);
        job = writing;
    }
    run(job, key, context, [done = std::move(done)](const QKeychain::Job& finished) {
        // Clearing a key that was never stored therefore counts as success.
        const bool stored = finished.error() == QKeychain::NoError ||
                            finished.error() == QKeychain::EntryNotFound; // nothing there to remove
        done(stored ? Result<void>() : std::unexpected(unavailable()));
    });
}
