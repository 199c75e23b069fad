#include "core/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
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

// The file's data reaches the disk before the caller reports it kept. The data and what it takes to
// read it back (the size) are enough: the other metadata need not wait.
bool syncFile(QFile& file) {
#if defined(_POSIX_SYNCHRONIZED_IO) && _POSIX_SYNCHRONIZED_IO > 0
    return ::fdatasync(file.handle()) == 0;
#elif defined(Q_OS_UNIX)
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

// Temporary files are hidden and carry a prefix, a run of random letters and a suffix of their own, so
// that a clean-up can tell them from anything a person named, such as "scripts.json.backup".
const QString temporaryPrefix = u".~pacewell-"_s;
const QString temporarySuffix = u".tmp"_s;
constexpr int temporaryLetters = 12;

QString temporaryName() {
    static constexpr char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = temporaryPrefix;
    for (int i = 0; i < temporaryLetters; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof(letters) - 1))]);
    return name + temporarySuffix;
}

// The file a link at `path` names, through links of links, as an atomic save has always followed them;
// `path` itself when it is no link or the links go round in a circle.
QString linkTarget(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}

// Opens a new temporary file beside `target` for unbuffered writing, so that a short write (disk full,
// size limit) shows in write()'s result. It starts private when it is to replace a file, and takes that
// file's permissions. Failures name `shownPath`, the file the caller asked for.
Result<void> createTemporary(QFile& file, const QString& target, const QString& shownPath) {
    const QFileInfo existing(target);
    const QDir folder = existing.absoluteDir();
    for (int attempt = 0;; ++attempt) {
        file.setFileName(folder.filePath(temporaryName()));
        const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered;
        const bool opened =
            existing.exists() ? file.open(mode, QFile::ReadOwner | QFile::WriteOwner) : file.open(mode);
        if (opened)
            break;
        // Another name is tried only when this one was taken.
        if (attempt == 8 || !exists(file.fileName()))
            return std::unexpected(fileError(cannotWrite, shownPath, file.errorString()));
    }
    if (existing.exists() && !file.setPermissions(existing.permissions())) {
        const QString why = file.errorString();
        file.remove();
        return std::unexpected(fileError(cannotWrite, shownPath, why));
    }
    return {};
}

// A regular file of this user, not a link: the only kind of file a clean-up may remove.
bool isOwnRegularFile(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_uid == ::geteuid();
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink();
#endif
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

namespace {

// `bytes` in a new temporary file beside `target`, synced to the disk and closed; none remains on failure.
Result<void> writeTemporary(QFile& file, const QString& target, const QString& shownPath,
                            const QByteArray& bytes) {
    if (auto created = createTemporary(file, target, shownPath); !created)
        return created;
    const auto fail = [&](const QString& why) {
        file.remove();
        return std::unexpected(fileError(cannotWrite, shownPath, why));
    };
    const qint64 written = file.write(bytes);
    if (written != bytes.size())
        return fail(written < 0 || file.error() != QFileDevice::NoError ? file.errorString()
                                                                        : shortWrite(written, bytes.size()));
    if (!syncFile(file))
        return fail(reason(std::error_code(errno, std::generic_category())));
    file.close();
    return {};
}

// Gives the file at `from` the name `to` unless something has that name: false then, and `from` stays.
Result<bool> claimName(const QString& from, const QString& to) {
    QFile file(from);
    // QFile::rename never replaces an existing file.
    if (file.rename(to)) {
        syncFolder(QFileInfo(to).absolutePath());
        return true;
    }
    if (exists(to))
        return false;
    return std::unexpected(fileError(cannotWrite, to, file.errorString()));
}

} // namespace

Result<bool> replaceIf(const QString& path, const QByteArray& bytes,
                       const std::function<bool()>& stillWanted) {
    const QString target = linkTarget(path);
    QFile file;
    if (auto written = writeTemporary(file, target, path, bytes); !written)
        return std::unexpected(written.error());
    const auto fail = [&](const QString& why) {
        file.remove();
        return std::unexpected(fileError(cannotWrite, path, why));
    };
    if (!stillWanted()) {
        file.remove();
        return false;
    }
    std::error_code code;
    std::filesystem::rename(nativePath(file.fileName()), nativePath(target), code);
    if (code)
        return fail(reason(code));
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

Result<bool> create(const QString& path, const QByteArray& bytes) {
    if (exists(path))
        return false;
    QFile file;
    if (auto written = writeTemporary(file, path, path, bytes); !written)
        return std::unexpected(written.error());
    auto claimed = claimName(file.fileName(), path);
    if (!claimed || !*claimed)
        file.remove();
    return claimed;
}

QString temporaryBeside(const QString& path) {
    return QFileInfo(path).absoluteDir().filePath(temporaryName());
}

Result<bool> settle(const QString& temporary, const QString& path) {
    QFile file(temporary);
    if (!file.open(QIODevice::ReadWrite))
        return std::unexpected(fileError(cannotWrite, path, file.errorString()));
    if (!syncFile(file))
        return std::unexpected(
            fileError(cannotWrite, path, reason(std::error_code(errno, std::generic_category()))));
    file.close();
    return claimName(temporary, path);
}

bool isTemporaryName(const QString& fileName) {
    static const QRegularExpression temporary(u"^"_s + QRegularExpression::escape(temporaryPrefix) +
                                              u"[A-Za-z0-9]{%1}"_s.arg(temporaryLetters) +
                                              QRegularExpression::escape(temporarySuffix) + u"$"_s);
    return temporary.match(fileName).hasMatch();
}

void removeTemporaries(const QString& folder) {
    const QDir dir(folder);
    const QStringList names =
        dir.entryList({temporaryPrefix + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names)
        if (const QString path = dir.filePath(name); isTemporaryName(name) && isOwnRegularFile(path))
            QFile::remove(path);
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
