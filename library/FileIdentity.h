#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What a file was when this process last read or wrote it: enough of its status to notice a change
// with one stat, and a hash of its bytes to settle the cases the status cannot (a touch that kept the
// bytes, a write within the same tick of the file system's clock).
class FileIdentity {
public:
    // Nothing at the path.
    static FileIdentity absent();
    // The file at `path` holding `bytes`, just written by this process.
    static FileIdentity written(const QString& path, QByteArrayView bytes);
    // The file at `path` holding `bytes`, just read; a change made in the same clock tick as that read
    // would not show in the status, so the next comparison checks the bytes.
    static FileIdentity read(const QString& path, QByteArrayView bytes);

    enum class Verdict {
        Same,       // the same file, or still nothing there
        Changed,    // another size, another kind, created or removed
        CheckBytes, // only the bytes can tell: see holds()
    };
    // Looks at the file's status only, never at its bytes.
    Verdict compare(const QString& path) const;
    // True when `bytes` are the bytes remembered.
    bool holds(QByteArrayView bytes) const;

    // Status of the file at `path`; absent when nothing is there or it cannot be looked at.
    struct Status {
        qint64 device = 0;
        qint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds since the epoch
        qint64 changed = 0;  // status change time, which no tool can set back
        bool operator==(const Status&) const = default;
    };
    static std::optional<Status> statusOf(const QString& path);

private:
    static quint64 hashOf(QByteArrayView bytes);

    std::optional<Status> m_status;
    quint64 m_hash = 0;
    bool m_ambiguous = false;
};
