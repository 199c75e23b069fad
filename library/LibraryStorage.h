#pragma once

#include "core/Error.h"
#include "core/Recording.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <expected>
#include <memory>
#include <optional>

class SerialWorker;

class QObject;
class QThread;

// The only reader and writer of the library file in this process. Every operation runs on one serial
// worker thread owned by this object, one at a time, in the order they were asked for. It remembers what
// the file was when it last read or wrote it, so that a version written by someone else (a restored
// backup, a hand edit, a sync tool) is noticed before a change would replace it.
class LibraryStorage {
public:
    // One edit of the library, made by script identifier so that it applies to any version of the file.
    struct Change {
        enum class Kind {
            Upsert,  // replaces the script with the recording's identifier, or appends the recording
            Delete,  // removes the script with the recording's identifier
            Restore, // puts the recording back at `position` (or at the end), unless its identifier is there
        };
        Kind kind;
        Recording recording;
        qsizetype position = 0;
    };
    struct Applied {
        QList<Recording> recordings; // the library as written
        bool merged = false;         // the file held another version, which the change went into
    };
    struct Refusal {
        Error error;
        bool unreadable = false; // the file changed into something that is no library; it was kept
    };
    using ApplyResult = std::expected<Applied, Refusal>;

    explicit LibraryStorage(QString path);
    ~LibraryStorage();
    LibraryStorage(const LibraryStorage&) = delete;
    LibraryStorage& operator=(const LibraryStorage&) = delete;

    // <GenericDataLocation>/Pacewell/scripts.json; empty when the system names no data folder, and then
    // every operation fails with a sentence that says so.
    static QString defaultPath();
    QString path() const;
    // The stored scripts; the example script when there is no file yet (nothing is written then).
    QFuture<Result<QList<Recording>>> load();
    // Replaces the whole library atomically; the old file stays whole on any failure.
    QFuture<Result<void>> write(QList<Recording> recordings);
    // Copies the library file aside byte for byte, then starts a fresh library holding the example.
    // The result is the backup file's path.
    QFuture<Result<QString>> recover();
    // As recover(), with `fresh` as the new library in place of the example: the scripts still shown when
    // a library that was read well turns unreadable later.
    QFuture<Result<QString>> recover(QList<Recording> fresh);
    // Makes `change` to the library as it is on disk now, and writes the result. Nothing is written when
    // the file changed into something unreadable; a library deleted since is written back whole.
    QFuture<ApplyResult> apply(Change change);
    // The library as changed by someone else since it was last read or written; nothing when it is the
    // same (costing one look at the file's status) or was deleted (the next change writes it back).
    QFuture<Result<std::optional<QList<Recording>>>> reload();
    // How often the library file's bytes have been read.
    int fileReads() const;

    struct Memory;

private:
    QString m_path;
    std::shared_ptr<Memory> m_memory;       // used on the worker thread only, but for its read count
    std::unique_ptr<SerialWorker> m_worker; // last: every request made before it goes still finishes
};
