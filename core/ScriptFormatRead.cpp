#include "core/FileSystem.h"
#include "core/ScriptFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <filesystem>
#include <optional>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace ScriptFormat {

namespace {

// Decimal megabytes: a file of exactly this size is still read.
constexpr qint64 maxFileBytes = 2'000'000;

std::unexpected<Error> tooLarge() {
    return failure(u"This file is too large. Choose a Markdown script smaller than 2 MB."_s);
}

std::unexpected<Error> readFailure(const QString& path, QString reason) {
    return std::unexpected(FileSystem::failure(u"read", path, std::move(reason)));
}

bool hasMarkdownExtension(const QFileInfo& file) {
    const QString extension = file.suffix().toLower();
    return extension == u"md" || extension == u"markdown";
}

// The size is checked before reading and again on what was read, in case the file grew meanwhile.
Result<QByteArray> readBytes(const QString& path) {
    const std::filesystem::path native = FileSystem::nativePath(path);
    std::error_code code;
    const auto status = std::filesystem::status(native, code);
    if (code)
        return readFailure(path, FileSystem::reason(code));
    // Opening a FIFO would block forever, and a device is no script.
    if (status.type() != std::filesystem::file_type::regular)
        return readFailure(path, u"it is not a regular file"_s);
    const auto size = std::filesystem::file_size(native, code);
    if (!code && size > std::uintmax_t(maxFileBytes))
        return tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFailure(path, file.errorString());
    QByteArray bytes = file.read(maxFileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return readFailure(path, file.errorString());
    if (bytes.size() > maxFileBytes)
        return tooLarge();
    return bytes;
}

// Strict UTF-8: any malformed, overlong, surrogate or truncated sequence refuses the whole text.
std::optional<QString> decodeUtf8(const QByteArray& bytes) {
    // The byte-order mark is kept by the decoder and dropped here, so only one at the very start goes.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

} // namespace

Result<Recording> read(const QString& path) {
    const QFileInfo file(path);
    if (!hasMarkdownExtension(file))
        return failure(u"Choose a .md or .markdown file."_s);
    const auto bytes = readBytes(path);
    if (!bytes)
        return std::unexpected(bytes.error());
    const auto text = decodeUtf8(*bytes);
    if (!text)
        return failure(u"Save the Markdown file with UTF-8 encoding and try again."_s);
    return parse(*text, file.completeBaseName());
}

} // namespace ScriptFormat
