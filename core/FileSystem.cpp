#include "core/FileSystem.h"

#include <QDir>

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

} // namespace FileSystem
