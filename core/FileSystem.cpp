#include "core/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace FileSystem {

std::filesystem::path nativePath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), utf8.size()));
}

QString reason(const std::error_code& code) {
    return QString::fromLocal8Bit(code.message());
}

Error fileError(const char* sentence, const QString& path, QString reason) {
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return {QCoreApplication::translate("FileSystem", sentence).arg(QDir::toNativeSeparators(path), reason)};
}

namespace {

constexpr const char* cannotRead = QT_TRANSLATE_NOOP("FileSystem", "Could not read “%1”: %2.");
constexpr const char* cannotWrite = QT_TRANSLATE_NOOP("FileSystem", "Could not write “%1”: %2.");
constexpr const char* cannotMakeFolder =
    QT_TRANSLATE_NOOP("FileSystem", "Could not create the folder “%1”: %2.");
constexpr const char* cannotRename = QT_TRANSLATE_NOOP("FileSystem", "Could not rename “%1”: %2.");

// Without this, a power cut right after the rename can bring back the old directory entry. Best effort:
// once the rename is done the new file is in place, and some file systems refuse to sync a folder.
void syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(folder);
#endif
}

// The file's data reaches the disk before the caller reports it kept.
bool syncFile(QFile& file) {
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

// Why a write stopped short when the system gave no error.
QString shortWrite(qint64 written, qint64 size) {
    return QCoreApplication::translate("FileSystem",
                                       "only %1 of %2 bytes could be written; the disk may be full")
        .arg(written)
        .arg(size);
}

Result<void> syncOrFail(QFile& file, const QString& path) {
    if (!syncFile(file))
        return std::unexpected(
            fileError(cannotWrite, path, reason(std::error_code(errno, std::generic_category()))));
    return {};
}

} // namespace

bool exists(const QString& path) {
    std::error_code code;
    const auto type = std::filesystem::symlink_status(nativePath(path), code).type();
    // Only a clear "nothing there" is absent: an error while looking (no permission, a link loop, an I/O
    // error) must not pass for a first run, whose example library would then replace the real one.
    const bool nothingThere = !code || code == std::errc::no_such_file_or_directory;
    return !(type == std::filesystem::file_type::not_found && nothingThere);
}

Result<QByteArray> read(const QString& path, qint64 limit, const Error& tooLarge) {
    const std::filesystem::path native = nativePath(path);
    std::error_code code;
    const auto status = std::filesystem::status(native, code);
    if (code)
        return std::unexpected(fileError(cannotRead, path, reason(code)));
    // Opening a FIFO would block forever; a folder or a device is no file to read either.
    if (status.type() != std::filesystem::file_type::regular)
        return std::unexpected(fileError(
            cannotRead, path, QCoreApplication::translate("FileSystem", "it is not a regular file")));
    const bool limited = limit >= 0;
    // The size is checked before reading and again on what was read, in case the file grew meanwhile.
    if (const auto size = std::filesystem::file_size(native, code);
        limited && !code && size > std::uintmax_t(limit))
        return std::unexpected(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(fileError(cannotRead, path, file.errorString()));
    QByteArray bytes = limited ? file.read(limit + 1) : file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(fileError(cannotRead, path, file.errorString()));
    if (limited && bytes.size() > limit)
        return std::unexpected(tooLarge);
    return bytes;
}

bool isLargerThan(const QString& path, qint64 limit) {
    const std::filesystem::path native = nativePath(path);
    std::error_code code;
    if (!std::filesystem::is_regular_file(native, code))
        return false;
    const auto size = std::filesystem::file_size(native, code);
    return !code && size > std::uintmax_t(limit);
}

Result<void> makeFolder(const QString& folder) {
    std::error_code code;
    std::filesystem::create_directories(nativePath(folder), code);
    if (code)
        return std::unexpected(fileError(cannotMakeFolder, folder, reason(code)));
    return {};
}

Result<void> replace(const QString& path, const QByteArray& bytes) {
    if (auto replaced = replaceIf(path, bytes, [] { return true; }); !replaced)
        return std::unexpected(replaced.error());
    return {};
}

Result<bool> replaceIf(const QString& path, const QByteArray& bytes,
                       const std::function<bool()>& stillWanted) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, size limit) shows in write()'s result:
    // QSaveFile would otherwise commit the truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return std::unexpected(fileError(cannotWrite, path, file.errorString()));
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString reason = written < 0 || file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : shortWrite(written, bytes.size());
        file.cancelWriting();
        return std::unexpected(fileError(cannotWrite, path, reason));
    }
    if (!stillWanted()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return std::unexpected(fileError(cannotWrite, path, file.errorString()));
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}

Result<void> rename(const QString& from, const QString& to) {
    QFile file(from);
    // QFile::rename refuses to replace an existing file.
    if (!file.rename(to))
        return std::unexpected(fileError(cannotRename, from, file.errorString()));
    syncFolder(QFileInfo(to).absolutePath());
    return {};
}

Result<void> append(const QString& path, const QByteArray& bytes) {
    const bool created = !exists(path);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return std::unexpected(fileError(cannotWrite, path, file.errorString()));
    const qint64 before = file.size();
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString reason = written < 0 ? file.errorString() : shortWrite(written, bytes.size());
        file.resize(before);
        return std::unexpected(fileError(cannotWrite, path, reason));
    }
    if (auto synced = syncOrFail(file, path); !synced)
        return synced;
    if (created)
        syncFolder(QFileInfo(path).absolutePath());
    return {};
}

Result<void> truncate(const QString& path, qint64 size) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered) || !file.resize(size))
        return std::unexpected(fileError(cannotWrite, path, file.errorString()));
    return syncOrFail(file, path);
}

} // namespace FileSystem
