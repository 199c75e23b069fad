#pragma once

#include <QByteArray>
#include <QString>

// An exclusive lock on a file, held while this object lives. The system lets go of it when the process
// ends, however it ends, so a lock left by a killed process never stands in anyone's way; and since
// holding it needs no content, neither a damaged file nor a full disk can keep it from being taken.
// The file is never removed: a lock on a file removed and made anew would no longer keep anyone out.
class ProcessLock {
public:
    enum class State {
        Held,          // this object holds the lock
        HeldByAnother, // a live process holds it
        Unavailable,   // the file cannot be opened (no such folder, no permission, a folder in its place)
    };

    // Tries to take the lock on the file at `path`, creating the file when it is missing.
    explicit ProcessLock(const QString& path);
    ~ProcessLock();
    ProcessLock(const ProcessLock&) = delete;
    ProcessLock& operator=(const ProcessLock&) = delete;

    State state() const { return m_state; }
    // What the file held when the lock was tried (its first 4 KB): the record of its holder, or of the
    // last one.
    const QByteArray& record() const { return m_record; }
    // Replaces the file's content with `record` while the lock is held. Best effort: the lock does not
    // depend on it.
    void write(const QByteArray& record);
    // Empties the file while the lock is held, so that a copy of it says nothing about a holder.
    void clear();

private:
    State m_state = State::Unavailable;
    QByteArray m_record;
    int m_descriptor = -1;
};
