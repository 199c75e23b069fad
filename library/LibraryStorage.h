#pragma once

#include "core/Error.h"
#include "core/Recording.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <memory>

class QObject;
class QThread;

// The only reader and writer of the library file. Every operation runs on one serial worker
// thread owned by this object, one at a time, in the order they were asked for.
class LibraryStorage {
public:
    explicit LibraryStorage(QString path);
    ~LibraryStorage();
    LibraryStorage(const LibraryStorage&) = delete;
    LibraryStorage& operator=(const LibraryStorage&) = delete;

    // <GenericDataLocation>/Pacewell/scripts.json; empty when the system names no data folder, and then
    // every operation fails with a sentence that says so.
    static QString defaultPath();
    QString path() const;
    // Whether this process holds the single-instance lock beside the library file. Only then can no other
    // writer be busy with a temporary file, so only then does load() remove the ones a killed writer left.
    void setLockHeld(bool held);

    // The stored scripts; the example script when there is no file yet (nothing is written then).
    QFuture<Result<QList<Recording>>> load();
    // Replaces the whole library atomically; the old file stays whole on any failure.
    QFuture<Result<void>> write(QList<Recording> recordings);
    // Copies the library file aside byte for byte, then starts a fresh library holding the example.
    // The result is the backup file's path.
    QFuture<Result<QString>> recover();

private:
    template <typename T, typename Work>
    QFuture<T> submit(Work work);

    QString m_path;
    bool m_lockHeld = false;
    std::unique_ptr<QThread> m_thread;
    std::unique_ptr<QObject> m_context; // lives on m_thread; queued work is posted to it
};
