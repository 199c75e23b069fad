/*
 * Keeps takes as lines of JSON in one file, read and written by jobs on a single worker thread.
 * Loading decodes line by line, drops a torn end, and renames a file it cannot make sense of so
 * that a fresh one can begin. Appending first removes a torn end, then either adds a line or, at
 * capacity, replaces the whole file. Since both kinds of job share one queue, an append submitted
 * after a load works on the file as that load left it.
 */
#include "library/TakeLog.h"

#include "core/FileSystem.h"
#include "core/TakeJson.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <filesystem>

using namespace Qt::Literals::StringLiterals;

namespace {

// Far beyond `capacity` takes of real scripts; a larger file is not ours to read into memory.
constexpr qint64 maximumBytes = 256 * 1024 * 1024;

QString quoted(const QString& path) {
    return u"\u201c"_s + QDir::toNativeSeparators(path) + u"\u201d"_s;
}

Result<QByteArray> readFile(const QString& path) {
    return FileSystem::read(
        path, maximumBytes,
        Error{QCoreApplication::translate("TakeLog", "The take file %1 is too large to read.")
                  .arg(quoted(path))});
}

// The new name stays in the same folder, so the rename moves no data, and its fresh UUID keeps an
// earlier set-aside file from being overwritten.
Result<QString> setAside(const QString& path) {
    const QString name =
        u"takes-unreadable-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".jsonl"_s;
    const QString backup = QFileInfo(path).absoluteDir().filePath(name);
    std::error_code code;
    std::filesystem::rename(FileSystem::nativePath(path), FileSystem::nativePath(backup), code);
    if (code)
        return std::unexpected(FileSystem::fileError(
            QT_TRANSLATE_NOOP("FileSystem", "Could not set aside the take file “%1”: %2."), path,
            FileSystem::reason(code)));
    return backup;
}

// Creates no file itself: the path is merely free again, and the next append starts the new one.
// If the rename fails, the error is returned and the old file stays where it is.
Result<TakeHistory> startOver(const QString& path) {
    auto backup = setAside(path);
    if (!backup)
        return std::unexpected(backup.error());
    return TakeHistory{
        {},
        QCoreApplication::translate(
            "TakeLog",
            "The take file could not be read, so it was set aside as %1 and a new one was started.")
            .arg(quoted(*backup))};
}

// Where the last complete line ends: anything after it is a write that a crash cut short.
qsizetype completeLength(const QByteArray& bytes) {
    // With no newline at all, lastIndexOf gives -1 and the length is 0, so the whole content
    // counts as torn. For "ab\ncd" it is 2 + 1 = 3, which keeps "ab\n".
    return bytes.lastIndexOf('\n') + 1;
}

Result<TakeHistory> loadFile(const QString& path) {
    if (!FileSystem::exists(path))
        return TakeHistory{};
    const auto bytes = readFile(path);
    // Any read failure leads here, including a file above maximumBytes.
    if (!bytes)
        return startOver(path);
    TakeHistory history;
    qsizetype length = completeLength(*bytes);
    qsizetype start = 0;
    while (start < length) {
        // Always finds a newline, because `length` lies just after one.
        const qsizetype end = bytes->indexOf('\n', start);
        const QByteArrayView text = QByteArrayView(*bytes).sliced(start, end - start);
        // A line that fails to decode is judged by its place: as the last complete line it is cut
        // off, in the middle a blank one is skipped, and any other makes the whole file count as
        // unreadable, discarding the takes decoded so far. Lowering `length` to `start` also ends
        // the loop, since `start` then moves past it.
        if (auto take = TakeJson::decode(text))
            history.takes.append(*take);
        else if (end + 1 == length)
            length = start; // a damaged last line is a torn write too: its data may not have reached the disk
        else if (!text.trimmed().isEmpty())
            return startOver(path);
        start = end + 1;
    }
    if (length < bytes->size()) {
        // Cutting the piece off reports it once; if that fails the next load reports it again.
        static_cast<void>(FileSystem::truncate(path, length));
        history.notice =
            QCoreApplication::translate(
                "TakeLog", "The last take in %1 was cut short, probably by a crash, and was left out.")
                .arg(quoted(path));
    }
    return history;
}

Result<void> appendFile(const QString& path, const Take& take) {
    const QByteArray line = TakeJson::encode(take) + '\n';
    if (auto folder = FileSystem::makeFolder(QFileInfo(path).absolutePath()); !folder)
        return folder;
    if (!FileSystem::exists(path))
        return FileSystem::append(path, line);
    const auto bytes = readFile(path);
    // Unlike loading, appending does not set an unreadable file aside; it reports the error and
    // leaves the file alone.
    if (!bytes)
        return std::unexpected(bytes.error());
    const qsizetype length = completeLength(*bytes);
    // Without this cut the new take would be joined to the torn piece, and the two would form one
    // undecodable line.
    if (length < bytes->size())
        if (auto cut = FileSystem::truncate(path, length); !cut)
            return cut;
    const QByteArrayView kept = QByteArrayView(*bytes).first(length);
    if (kept.count('\n') < TakeLog::capacity)
        return FileSystem::append(path, line);
    // Full: the newest lines but one, and the new take, replace the file in one step.
    qsizetype from = length;
    // Each pass moves `from` back by one line; `from - 1` leaves out the newline ending the line
    // before it. With a capacity of 3 and "a\nb\nc\n", `from` goes 6, 4, 2, keeping "b\nc\n" to
    // which the new line is added.
    for (qsizetype lines = 1; lines < TakeLog::capacity; ++lines)
        from = kept.first(from - 1).lastIndexOf('\n') + 1;
    return FileSystem::replace(path, kept.sliced(from).toByteArray() + line);
}

} // namespace

TakeLog::TakeLog(QString path) : m_path(std::move(path)), m_worker(u"TakeLog"_s) {}

QString TakeLog::pathBeside(const QString& libraryPath) {
    return QFileInfo(libraryPath).absoluteDir().filePath(u"takes.jsonl"_s);
}

QString TakeLog::path() const {
    return m_path;
}

QFuture<Result<TakeHistory>> TakeLog::load() {
    // The job holds its own copy of the path and touches no member from the worker thread.
    return m_worker.submit<Result<TakeHistory>>([path = m_path] { return loadFile(path); });
}

QFuture<Result<void>> TakeLog::append(Take take) {
    return m_worker.submit<Result<void>>(
        [path = m_path, take = std::move(take)] { return appendFile(path, take); });
}
