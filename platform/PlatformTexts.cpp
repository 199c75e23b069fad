#include "platform/PlatformTexts.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace PlatformTexts {

namespace {

// Callers pass the macOS text untranslated; it is the key here and translated on the way out.
[[maybe_unused]] constexpr const char* macTexts[] = {
    QT_TRANSLATE_NOOP("PlatformTexts", "Show library in Finder"),
    QT_TRANSLATE_NOOP("PlatformTexts", "Changes save locally on this Mac."),
};

QString translated(const QString& text) {
    return QCoreApplication::translate("PlatformTexts", text.toUtf8().constData());
}

} // namespace

QString forPlatform(const QString& macText) {
#ifdef Q_OS_MACOS
    return translated(macText);
#else
    if (macText == u"Show library in Finder"_s)
        return QCoreApplication::translate("PlatformTexts", "Show library folder");
    if (macText == u"Changes save locally on this Mac."_s)
        return QCoreApplication::translate("PlatformTexts", "Changes save locally on this computer.");
    return translated(macText);
#endif
}

} // namespace PlatformTexts
