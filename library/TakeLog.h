#pragma once

#include "core/Error.h"
#include "core/Take.h"
#include "library/SerialWorker.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

// What the take file held, oldest first, and a sentence for the user when part of it had to be left out.
struct TakeHistory {
    QList<Take> takes;
    std::optional<QString> notice;
};

// The take file beside the library: one take a line, appended durably on its own worker thread, the
// newest `capacity` kept. It never touches the library file. The take in progress is written step by step
// as it happens, so that whatever ends the program, the next load finds it and closes it as interrupted.
// A crash while appending leaves at most a line without its final line break, which loading drops; a file
// with a line it cannot read is set aside, never in the way.
class TakeLog {
public:
    static constexpr qsizetype capacity = 1000;

    explicit TakeLog(QString path);

    // <the library's folder>/takes.jsonl
    static QString pathBeside(const QString& libraryPath);
    QString path() const;

    // The stored takes; none when there is no file yet. A take left in progress is closed as interrupted
    // with everything up to its last step. A cut-off last line is removed from the file and reported in the
    // notice; a file with a line that cannot be read is renamed to takes-unreadable-<UUID>.jsonl beside it
    // and reported, and the history starts empty. Fails when the file could not be read or set aside.
    QFuture<Result<TakeHistory>> load();
    // Adds the steps of the take in progress `take`: lines from TakeJson's running encoders, each ending in
    // a line break. Costs the lines, not the file: nothing else is read.
    QFuture<Result<void>> appendRunning(const QUuid& take, QByteArray lines);
    // Adds the take as the newest line, in place of its steps; past `capacity` takes the file is rewritten
    // without the oldest.
    QFuture<Result<void>> append(Take take);
    // Writes `take`, a take that ended, in place of its line, in one atomic rewrite; every other line stays
    // as it is, the steps of a take in progress among them. Nothing when the file no longer holds it.
    QFuture<Result<void>> update(Take take);

private:
    // Touched only by the jobs on the worker.
    struct State {
        QUuid running; // the take whose steps are being written
    };

    QString m_path;
    std::shared_ptr<State> m_state = std::make_shared<State>();
    SerialWorker m_worker; // last: its jobs finish before the members they read are gone
};
