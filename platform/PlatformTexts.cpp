#include "platform/PlatformTexts.h"

using namespace Qt::Literals::StringLiterals;

namespace PlatformTexts {

QString forPlatform(const QString& macText) {
#ifdef Q_OS_MACOS
    return macText;
#else
    if (macText == u"Show library in Finder"_s)
        return u"Show library folder"_s;
    if (macText == u"Changes save locally on this Mac."_s)
        return u"Changes save locally on this computer."_s;
    return macText;
#endif
}

} // namespace PlatformTexts
