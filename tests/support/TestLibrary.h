#pragma once

#include "core/Recording.h"

#include <QFuture>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A temporary folder for one test's library file, removed afterwards.
class TestLibrary {
public:
    TestLibrary();
    QString folder() const { return m_dir.path(); }
    // The library file inside the folder (not created).
    QString path() const { return m_dir.filePath(QStringLiteral("Pacewell/scripts.json")); }
    void writeBytes(const QByteArray& bytes) const;
    QByteArray readBytes() const;
    // Every file name in the library's folder.
    QStringList files() const;

private:
    QTemporaryDir m_dir;
};

// Writes `bytes` as the file at `path`, making its folder first; stops the test program when it cannot.
void writeTestFile(const QString& path, const QByteArray& bytes);
// The bytes of the file at `path`; empty when it cannot be read.
QByteArray readTestFile(const QString& path);

// A valid script with `sections` sections of `seconds` each.
Recording makeRecording(int sections = 3, qint64 seconds = 10, const QString& title = QStringLiteral("Demo"));

// Runs the event loop until the future has finished (without blocking on it), then gives its result.
template <typename T>
T await(QFuture<T> future) {
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 30000))
        qFatal("future did not finish");
    return future.result();
}

inline void awaitVoid(QFuture<void> future) {
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 30000))
        qFatal("future did not finish");
}
