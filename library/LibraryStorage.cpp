#include "library/LibraryStorage.h"

#include "core/FileSystem.h"
#include "core/Identifiers.h"
#include "core/RecordingJson.h"
#include "core/ScriptFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QPromise>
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

Result<QList<Recording>> loadFile(const QString& path) {
    if (!FileSystem::exists(path))
        return QList<Recording>{Recording::example()};
    auto bytes = FileSystem::read(path);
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

Result<QString> recoverFile(const QString& path) {
    // The copy is made durable before anything replaces the library, so that no crash can lose both.
    auto bytes = FileSystem::read(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    const QString backup = backupPath(path);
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
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           u"/Pacewell/scripts.json"_s;
}

QString LibraryStorage::path() const {
    return m_path;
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
    return submit<Result<QList<Recording>>>([path = m_path] { return loadFile(path); });
}

QFuture<Result<void>> LibraryStorage::write(QList<Recording> recordings) {
    return submit<Result<void>>(
        [path = m_path, recordings = std::move(recordings)] { return writeFile(path, recordings); });
}

QFuture<Result<QString>> LibraryStorage::recover() {
    return submit<Result<QString>>([path = m_path] { return recoverFile(path); });
}
