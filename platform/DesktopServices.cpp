/*
 * Opens folders and mail drafts through the desktop's URL handlers, turning a refused request into
 * an error the user can read. Success means only that the request was accepted.
 */
#include "platform/DesktopServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace DesktopServices {

Result<void> openFolder(const QString& folder) {
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        return failure(
            QCoreApplication::translate("DesktopServices", "Could not open the folder %1.").arg(folder));
    return {};
}

QString supportAddress() {
    return QString::fromUtf8(PACEWELL_SUPPORT_ADDRESS);
}

Result<void> mailSupport() {
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(supportAddress());
    // The failure text includes the address, so the user can still write by hand.
    if (!QDesktopServices::openUrl(url))
        return failure(
            QCoreApplication::translate("DesktopServices", "Could not open your mail program. Write to %1.")
                .arg(supportAddress()));
    return {};
}

} // namespace DesktopServices
