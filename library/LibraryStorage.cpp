#include "library/LibraryStorage.h"

#include "core/FileSystem.h"
#include "core/Identifiers.h"
#include "core/RecordingJson.h"
#include "core/ScriptFormat.h"
#include "core/ScriptValidation.h"
#include "library/FileIdentity.h"
#include "library/SerialWorker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStandardPaths>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <functional>

using namespace Qt::Literals::StringLiterals;

// What the file was when the worker last read or wrote it, and the scripts it held then.
struct LibraryStorage::Memory {
    FileIdentity identity;
    QList<Recording> recordings;
    bool readable = false; // `recordings` are what the file holds: not after a failed read
    std::atomic<int> reads = 0;
};

namespace {

using Memory = LibraryStorage::Memory;
using Change = LibraryStorage::Change;

// Messages name the script by its place, as the decoder's do.
Result<void> validateAll(const QList<Recording>& recordings) {
    for (qsizetype i = 0; i < recordings.size(); ++i)
        if (auto valid = ScriptValidation::validateInList(recordings[i], i); !valid)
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
    // Reading it would only say "not a regular file", and recovery could never set it aside.
    if (QFileInfo(path).isDir())
        return failure(
            QCoreApplication::translate("LibraryStorage",
                                        "\u201c%1\u201d is a folder, not the library file: move or rename "
                                        "the folder so that the library can be kept there.")
                .arg(QDir::toNativeSeparators(path)));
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

Result<QByteArray> readBytes(const QString& path, Memory& memory) {
    if (FileSystem::isLargerThan(path, maxLibraryBytes))
        return std::unexpected(tooLarge(path));
    ++memory.reads;
    return FileSystem::read(path, maxLibraryBytes, tooLarge(path));
}

Result<QList<Recording>> decode(const QByteArray& bytes) {
    auto recordings = RecordingJson::decodeList(bytes);
    if (!recordings)
        return recordings;
    if (!hasDistinctIds(*recordings))
        return failure(QCoreApplication::translate("LibraryStorage",
                                                   "The library contains duplicate script identifiers."));
    if (auto valid = validateAll(*recordings); !valid)
        return std::unexpected(valid.error());
    return recordings;
}

// Reads the file and remembers it, readable or not, so that an unchanged file is not read again.
Result<QList<Recording>> readFile(const QString& path, Memory& memory) {
    auto bytes = readBytes(path, memory);
    if (!bytes) {
        memory.identity = FileIdentity::absent(); // never equal to a file that is there
        memory.readable = false;
        return std::unexpected(bytes.error());
    }
    auto recordings = decode(*bytes);
    memory.identity = FileIdentity::read(path, *bytes);
    memory.readable = recordings.has_value();
    if (recordings)
        memory.recordings = *recordings;
    return recordings;
}

// Whether the file is what the worker last read or wrote; its bytes are read only when its status
// cannot tell.
bool unchanged(const QString& path, Memory& memory) {
    switch (memory.identity.compare(path)) {
    case FileIdentity::Verdict::Same:
        return true;
    case FileIdentity::Verdict::Changed:
        return false;
    case FileIdentity::Verdict::CheckBytes:
        break;
    }
    const auto bytes = readBytes(path, memory);
    return bytes && memory.identity.holds(*bytes);
}

Result<QList<Recording>> loadFile(const QString& path, Memory& memory) {
    if (auto usable = checkLocation(path); !usable)
        return std::unexpected(usable.error());
    if (!FileSystem::exists(path)) {
        memory.identity = FileIdentity::absent();
        memory.recordings = {Recording::example()};
        memory.readable = true;
        return memory.recordings;
    }
    return readFile(path, memory);
}

// Writes `recordings` unless `stillWanted`, asked just before they take the file's place, says no.
Result<bool> writeFileIf(const QString& path, const QList<Recording>& recordings, Memory& memory,
                         const std::function<bool()>& stillWanted) {
    if (auto valid = validateAll(recordings); !valid)
        return std::unexpected(valid.error());
    if (auto usable = checkLocation(path); !usable)
        return std::unexpected(usable.error());
    const QByteArray bytes = RecordingJson::encodeList(recordings);
    if (auto folder = FileSystem::makeFolder(QFileInfo(path).absolutePath()); !folder)
        return std::unexpected(folder.error());
    auto replaced = FileSystem::replaceIf(path, bytes, stillWanted);
    if (!replaced || !*replaced)
        return replaced;
    memory.identity = FileIdentity::written(path, bytes);
    memory.recordings = recordings;
    memory.readable = true;
    return true;
}

Result<void> writeFile(const QString& path, const QList<Recording>& recordings, Memory& memory) {
    if (auto written = writeFileIf(path, recordings, memory, [] { return true; }); !written)
        return std::unexpected(written.error());
    return {};
}

qsizetype positionOf(const QList<Recording>& list, const QUuid& id) {
    const auto found = std::find_if(list.cbegin(), list.cend(),
                                    [&](const Recording& recording) { return recording.id == id; });
    return found == list.cend() ? -1 : found - list.cbegin();
}

QList<Recording> changed(QList<Recording> list, const Change& change) {
    const qsizetype position = positionOf(list, change.recording.id);
    switch (change.kind) {
    case Change::Kind::Upsert:
        if (position >= 0)
            list[position] = change.recording;
        else
            list.append(change.recording);
        break;
    case Change::Kind::Delete:
        list.removeIf([&](const Recording& recording) { return recording.id == change.recording.id; });
        break;
    case Change::Kind::Restore:
        if (position < 0)
            list.insert(std::clamp(change.position, qsizetype(0), list.size()), change.recording);
        break;
    }
    return list;
}

// How often a change is tried on a file that keeps being replaced while it is written.
constexpr int maxAttempts = 5;

LibraryStorage::ApplyResult applyToFile(const QString& path, const Change& change, Memory& memory) {
    using Refusal = LibraryStorage::Refusal;
    if (auto valid = ScriptFormat::validate(change.recording); !valid && change.kind != Change::Kind::Delete)
        return std::unexpected(Refusal{valid.error()});
    // A folder that cannot hold the library is no version of it: the write says why it fails.
    if (auto usable = checkLocation(path); !usable)
        return std::unexpected(Refusal{usable.error()});
    const QList<Recording> known = memory.recordings;
    // A version written while this one was being encoded is read and merged in turn.
    for (int attempt = 1; attempt <= maxAttempts; ++attempt) {
        // A library deleted since is written back with the change: nothing the user kept is lost.
        const bool gone = !FileSystem::exists(path);
        if (!gone && !(memory.readable && unchanged(path, memory)))
            if (auto onDisk = readFile(path, memory); !onDisk)
                return std::unexpected(Refusal{onDisk.error(), true});
        const QList<Recording> base = memory.recordings;
        QList<Recording> list = changed(base, change);
        auto written = writeFileIf(
            path, list, memory, [&] { return gone ? !FileSystem::exists(path) : unchanged(path, memory); });
        if (!written)
            return std::unexpected(Refusal{written.error()});
        if (*written)
            return LibraryStorage::Applied{std::move(list), base != known};
    }
    return std::unexpected(Refusal{Error{QCoreApplication::translate(
        "LibraryStorage", "The library file kept changing while Pacewell saved your change, so it was not "
                          "saved. Try again in a moment.")}});
}

Result<std::optional<QList<Recording>>> reloadFile(const QString& path, Memory& memory) {
    if (!checkLocation(path) || unchanged(path, memory) || !FileSystem::exists(path))
        return std::nullopt;
    const QList<Recording> before = memory.recordings;
    const bool wasReadable = memory.readable;
    auto onDisk = readFile(path, memory);
    if (!onDisk)
        return std::unexpected(onDisk.error());
    if (wasReadable && *onDisk == before)
        return std::nullopt;
    return std::optional(std::move(*onDisk));
}

QString backupPath(const QString& path) {
    const QString name =
        u"scripts-unreadable-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + u".json"_s;
    return QFileInfo(path).absoluteDir().filePath(name);
}

// A file too large to read is renamed aside instead of copied: the backup holds the same bytes, and the
// library's place is only empty until the fresh library is written (or the file is put back).
Result<QString> setAsideByRenaming(const QString& path, const QString& backup, const QList<Recording>& fresh,
                                   Memory& memory) {
    if (auto moved = FileSystem::rename(path, backup); !moved)
        return std::unexpected(moved.error());
    if (auto written = writeFile(path, fresh, memory); !written) {
        (void)FileSystem::rename(backup, path);
        return std::unexpected(written.error());
    }
    return backup;
}

Result<QString> recoverFile(const QString& path, const QList<Recording>& fresh, Memory& memory) {
    if (auto usable = checkLocation(path); !usable)
        return std::unexpected(usable.error());
    const QString backup = backupPath(path);
    if (FileSystem::isLargerThan(path, maxLibraryBytes))
        return setAsideByRenaming(path, backup, fresh, memory);
    // The copy is made durable before anything replaces the library, so that no crash can lose both.
    auto bytes = FileSystem::read(path, maxLibraryBytes, tooLarge(path));
    if (!bytes)
        return std::unexpected(bytes.error());
    if (auto copied = FileSystem::replace(backup, *bytes); !copied)
        return std::unexpected(copied.error());
    if (auto written = writeFile(path, fresh, memory); !written)
        return std::unexpected(written.error());
    return backup;
}

} // namespace

LibraryStorage::LibraryStorage(QString path)
    : m_path(std::move(path)), m_memory(std::make_shared<Memory>()),
      m_worker(std::make_unique<SerialWorker>(u"LibraryStorage"_s)) {}

LibraryStorage::~LibraryStorage() = default;

QString LibraryStorage::defaultPath() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // Not "/Pacewell/scripts.json" at the root of the file system.
    return data.isEmpty() ? QString() : data + u"/Pacewell/scripts.json"_s;
}

QString LibraryStorage::path() const {
    return m_path;
}

QFuture<Result<QList<Recording>>> LibraryStorage::load() {
    return m_worker->submit<Result<QList<Recording>>>(
        [path = m_path, memory = m_memory] { return loadFile(path, *memory); });
}

QFuture<Result<void>> LibraryStorage::write(QList<Recording> recordings) {
    return m_worker->submit<Result<void>>(
        [path = m_path, recordings = std::move(recordings), memory = m_memory] {
            return writeFile(path, recordings, *memory);
        });
}

QFuture<Result<QString>> LibraryStorage::recover() {
    return recover({Recording::example()});
}

QFuture<Result<QString>> LibraryStorage::recover(QList<Recording> fresh) {
    return m_worker->submit<Result<QString>>([path = m_path, fresh = std::move(fresh), memory = m_memory] {
        return recoverFile(path, fresh, *memory);
    });
}

QFuture<LibraryStorage::ApplyResult> LibraryStorage::apply(Change change) {
    return m_worker->submit<ApplyResult>([path = m_path, change = std::move(change), memory = m_memory] {
        return applyToFile(path, change, *memory);
    });
}

QFuture<Result<std::optional<QList<Recording>>>> LibraryStorage::reload() {
    return m_worker->submit<Result<std::optional<QList<Recording>>>>(
        [path = m_path, memory = m_memory] { return reloadFile(path, *memory); });
}

int LibraryStorage::fileReads() const {
    return m_memory->reads;
}
