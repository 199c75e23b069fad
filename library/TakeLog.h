#pragma once

#include "core/Error.h"
#include "core/Take.h"
#include "library/SerialWorker.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <optional>

// What the take file held, oldest first, and a sentence for the user when part of it had to be left out.
struct TakeHistory {
    QList<Take> takes;
    std::optional<QString> notice;
};

// The take file beside the library: one take a line, appended durably on its own worker thread, the
// newest `capacity` kept. It never touches the library file. A crash while appending leaves at most a
// cut-off last line, which loading drops; a file that cannot be read is set aside, never in the way.
class TakeLog {
public:
    static constexpr qsizetype capacity = 1000;

    explicit TakeLog(QString path);

    // <the library's folder>/takes.jsonl
    static QString pathBeside(const QString& libraryPath);
    QString path() const;

    // The stored takes; none when there is no file yet. A cut-off last line is removed from the file and
    // reported in the notice; an unreadable file is renamed to takes-unreadable-<UUID>.jsonl beside it and
    // reported, and the history starts empty. Fails only when such a file could not be set aside.
    QFuture<Result<TakeHistory>> load();
    // Adds the take as the newest line; past `capacity` takes the file is rewritten without the oldest.
    QFuture<Result<void>> append(Take take);

private:
    QString m_path;
    SerialWorker m_worker; // last: its jobs finish before the members they read are gone
};
