#include "core/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

Error failure(QStringView verb, const QString& path, QString reason) {
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return {u"Could not "_s + verb + u" \u201c"_s + QDir::toNativeSeparators(path) + u"\u201d: "_s + reason +
            u"."_s};
}

namespace {

// Without this, a power cut right after the rename can bring back the old directory entry.
Result<void> syncFolder(const QString& folder) {
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(failure(u"sync the folder", folder, reason({errno, std::generic_category()})));
    const int result = ::fsync(fd);
    const int syncErrno = errno;
    ::close(fd);
    if (result != 0)
        return std::unexpected(
            failure(u"sync the folder", folder, reason({syncErrno, std::generic_category()})));
#else
    Q_UNUSED(folder);
#endif
    return {};
}

} // namespace

bool exists(const QString& path) {
    std::error_code code;
    return std::filesystem::symlink_status(nativePath(path), code).type() !=
               std::filesystem::file_type::not_found &&
           !code;
}

Result<QByteArray> read(const QString& path) {
    std::error_code code;
    const auto status = std::filesystem::status(nativePath(path), code);
    if (code)
        return std::unexpected(failure(u"read", path, reason(code)));
    // Opening a FIFO would block the worker forever; a folder or device is no library either.
    if (status.type() != std::filesystem::file_type::regular)
        return std::unexpected(failure(u"read", path, u"it is not a regular file"_s));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(failure(u"read", path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(failure(u"read", path, file.errorString()));
    return bytes;
}

Result<void> makeFolder(const QString& folder) {
    std::error_code code;
    std::filesystem::create_directories(nativePath(folder), code);
    if (code)
        return std::unexpected(failure(u"create the folder", folder, reason(code)));
    return {};
}

Result<void> replace(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a short write (disk full, size limit) shows in write()'s result:
    // QSaveFile would otherwise commit the truncated file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return std::unexpected(failure(u"write", path, file.errorString()));
    const qint64 written = file.write(bytes);
    if (written != bytes.size()) {
        const QString reason =
            written < 0 || file.error() != QFileDevice::NoError
                ? file.errorString()
                : u"only %1 of %2 bytes could be written; the disk may be full"_s.arg(written).arg(
                      bytes.size());
        file.cancelWriting();
        return std::unexpected(failure(u"write", path, reason));
    }
    if (!file.commit())
        return std::unexpected(failure(u"write", path, file.errorString()));
    return syncFolder(QFileInfo(path).absolutePath());
}

} // namespace FileSystem
