#include "library/LibraryStorage.h"

#include "core/FileSystem.h"
#include "core/Identifiers.h"
#include "core/RecordingJson.h"
#include "core/ScriptFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPromise>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace {

Result<void> validateAll(const QList<Recording>& recordings) {
    for (const Recording& recording : recordings)
        if (auto valid = ScriptFormat::validate(recording); !valid)
            return valid;
    return {};
}

// Far above any real library (100 scripts of 1,000 long sections are about 35 MB): a file this large is
// refused before it is read, rather than filling the memory.
constexpr qint64 maxLibraryBytes = qint64(256) * 1024 * 1024;

Error tooLarge(const QString& path) {
    return {
        u"The library file \u201c"_s + QDir::toNativeSeparators(path) +
        u"\u201d is larger than 256 MB, far larger than any library Pacewell writes, so it was not read."_s};
}

// What keeps the library from being used at all, said in words that fit: no data folder, or a file where
// a folder on the way to the library should be (the system would only say "Not a directory").
Result<void> checkLocation(const QString& path) {
    if (path.isEmpty())
        return failure(u"This system names no folder for application data, so there is nowhere to keep the "
                       u"library."_s);
    for (QFileInfo folder(QFileInfo(path).absolutePath()); !folder.isRoot();
         folder.setFile(folder.absolutePath())) {
        if (folder.isDir())
            return {};
        if (folder.exists())
            return failure(
                u"\u201c"_s + QDir::toNativeSeparators(folder.absoluteFilePath()) +
                u"\u201d is a file, not a folder: move or rename it so that the library can be kept "
                u"there."_s);
    }
    return {};
}

// QSaveFile writes beside the target as "<name>.XXXXXX", six random ASCII letters, then renames it over
// the target; a writer killed in between leaves it. Only names of exactly that form are touched.
void removeStaleTemporaries(const QString& path) {
    const QFileInfo library(path);
    const QRegularExpression temporary(u"^"_s + QRegularExpression::escape(library.fileName()) +
                                       u"\\.[A-Za-z]{6}$"_s);
    const QFileInfoList entries =
        library.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System);
    for (const QFileInfo& entry : entries)
        if (entry.isFile() && temporary.match(entry.fileName()).hasMatch())
            QFile::remove(entry.absoluteFilePath()); // best effort: a leftover costs only space
}

Result<QList<Recording>> loadFile(const QString& path, bool lockHeld) {
    if (auto usable = checkLocation(path); !usable)
        return std::unexpected(usable.error());
    if (lockHeld)
        removeStaleTemporaries(path);
    if (!FileSystem::exists(path))
        return QList<Recording>{Recording::example()};
    if (FileSystem::isLargerThan(path, maxLibraryBytes))
        return std::unexpected(tooLarge(path));
    auto bytes = FileSystem::read(path, maxLibraryBytes, tooLarge(path));
    if (!bytes)
        return std::unexpected(bytes.error());
    auto recordings = RecordingJson::decodeList(*bytes);
    if (!recordings)
        return recordings;
    if (!hasDistinctIds(*recordings))
        return failure(QCoreApplication::translate("LibraryStorage",
                                                   "The library contains duplicate script identifiers."));
    if (auto valid = validateAll(*recordings); !valid)
        return std::unexpected(valid.error());
    return recordings;
}

Result<void> writeFile(const QString& path, const QList<Recording>& recordings) {
    if (auto valid = validateAll(recordings); !valid)
        return valid;
    if (auto usable = checkLocation(path); !usable)
        return usable;
    const QByteArray bytes = RecordingJson::encodeList(recordings);
    if (auto folder = FileSystem::makeFolder(QFileInfo(path).absolutePath()); !folder)
        return folder;
    return FileSystem::replace(path, bytes);
}

QString backupPath(const QString& path) {
    const QString name =
        u"scripts-unreadable-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".json"_s;
    return QFileInfo(path).absoluteDir().filePath(name);
}

// A file too large to read is renamed aside instead of copied: the backup holds the same bytes, and the
// library's place is only empty until the fresh library is written (or the file is put back).
Result<QString> setAsideByRenaming(const QString& path, const QString& backup) {
    if (auto moved = FileSystem::rename(path, backup); !moved)
        return std::unexpected(moved.error());
    if (auto written = writeFile(path, {Recording::example()}); !written) {
        (void)FileSystem::rename(backup, path);
        return std::unexpected(written.error());
    }
    return backup;
}

Result<QString> recoverFile(const QString& path) {
    if (auto usable = checkLocation(path); !usable)
        return std::unexpected(usable.error());
    const QString backup = backupPath(path);
    if (FileSystem::isLargerThan(path, maxLibraryBytes))
        return setAsideByRenaming(path, backup);
    // The copy is made durable before anything replaces the library, so that no crash can lose both.
    auto bytes = FileSystem::read(path, maxLibraryBytes, tooLarge(path));
    if (!bytes)
        return std::unexpected(bytes.error());
    if (auto copied = FileSystem::replace(backup, *bytes); !copied)
        return std::unexpected(copied.error());
    if (auto written = writeFile(path, {Recording::example()}); !written)
        return std::unexpected(written.error());
    return backup;
}

} // namespace

LibraryStorage::LibraryStorage(QString path)
    : m_path(std::move(path)), m_thread(std::make_unique<QThread>()), m_context(std::make_unique<QObject>()) {
    m_thread->setObjectName(u"LibraryStorage"_s);
    m_context->moveToThread(m_thread.get());
    m_thread->start();
}

LibraryStorage::~LibraryStorage() {
    // Quitting from inside the queue lets every request asked for before this point finish first.
    QMetaObject::invokeMethod(
        m_context.get(), [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    m_thread->wait();
}

QString LibraryStorage::defaultPath() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Not "/Pacewell/scripts.json" at the root of the file system.
    return data.isEmpty() ? QString() : data + u"/Pacewell/scripts.json"_s;
}

QString LibraryStorage::path() const {
    return m_path;
}

void LibraryStorage::setLockHeld(bool held) {
    m_lockHeld = held;
}

template <typename T, typename Work>
QFuture<T> LibraryStorage::submit(Work work) {
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    QMetaObject::invokeMethod(
        m_context.get(),
        [promise, work = std::move(work)] {
            promise->addResult(work());
            promise->finish();
        },
        Qt::QueuedConnection);
    return future;
}

QFuture<Result<QList<Recording>>> LibraryStorage::load() {
    return submit<Result<QList<Recording>>>(
        [path = m_path, lockHeld = m_lockHeld] { return loadFile(path, lockHeld); });
}

QFuture<Result<void>> LibraryStorage::write(QList<Recording> recordings) {
    return submit<Result<void>>(
        [path = m_path, recordings = std::move(recordings)] { return writeFile(path, recordings); });
}

QFuture<Result<QString>> LibraryStorage::recover() {
    return submit<Result<QString>>([path = m_path] { return recoverFile(path); });
}
