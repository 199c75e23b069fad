#pragma once

#include "core/Take.h"
#include "library/TakeLog.h"
#include "library/TakeRecorder.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class Store;

// The takes of this library: a recorder on the Store and the take file beside the library. The take in
// progress reaches the file step by step as it happens; each take the recorder ends joins the history and
// is appended to the file; the history holds what the file held too, once load() has read it. A take file
// that cannot be read or written is reported once, never in the way.
class Takes : public QObject {
    Q_OBJECT
public:
    // `now` is the clock the Store counts down on; `logPath` the take file.
    Takes(Store& store, std::function<double()> now, QString logPath, QObject* parent = nullptr);

    // Reads the take file once, off the UI thread.
    void load();
    // Ends the take in progress, if any; it is appended like any other.
    void endTake();
    // Oldest first.
    const QList<Take>& history() const { return m_history; }
    // The newest take of the script `scriptId`.
    std::optional<Take> lastOf(const QUuid& scriptId) const;
    const std::function<double()>& clock() const { return m_now; }
    // The recorder of the take in progress, for whoever knows more about it (a recorder's file path).
    TakeRecorder& recorder() { return m_recorder; }
    // Makes the attempt at entry `entry` of the take `take` the kept one of its section, in the history and
    // in the take file; the take as it is now, or nothing when no such attempt is in the history.
    std::optional<Take> keep(const QUuid& take, qsizetype entry);

Q_SIGNALS:
    // A take ended and joined the history.
    void takeEnded(const Take& take);
    void historyChanged();
    // One sentence for the user: what loading left out, or why the file could not be read or written.
    void problem(const QString& message);

private:
    void add(const Take& take);
    void note(const Take& take);
    void loaded(const Result<TakeHistory>& read);
    void written(const Result<void>& result);

    std::function<double()> m_now;
    TakeLog m_log;
    TakeRecorder m_recorder;
    QList<Take> m_history;
    std::optional<Take> m_noted; // the take in progress as last written
    QString m_writeProblem;      // reported until a write succeeds again
};
