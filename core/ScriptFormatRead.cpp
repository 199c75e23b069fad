#include "core/FileSystem.h"
#include "core/ScriptFormat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringDecoder>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace ScriptFormat {

namespace {

// Decimal megabytes: a file of exactly this size is still read.
constexpr qint64 maxFileBytes = 2'000'000;

bool hasMarkdownExtension(const QFileInfo& file) {
    const QString extension = file.suffix().toLower();
    return extension == u"md" || extension == u"markdown";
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
        return failure(QCoreApplication::translate("ScriptFormat", "Choose a .md or .markdown file."));
    const auto bytes = FileSystem::read(
        path, maxFileBytes,
        Error{QCoreApplication::translate(
            "ScriptFormat", "This file is too large. Choose a Markdown script smaller than 2 MB.")});
    if (!bytes)
        return std::unexpected(bytes.error());
    const auto text = decodeUtf8(*bytes);
    if (!text)
        return failure(QCoreApplication::translate(
            "ScriptFormat", "Save the Markdown file with UTF-8 encoding and try again."));
    return parse(*text, file.completeBaseName());
}

} // namespace ScriptFormat
