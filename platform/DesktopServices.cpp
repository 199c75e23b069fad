#include "platform/DesktopServices.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int askingMs = 2000;

// Whether the desktop has a program for mail links. On Linux they go to xdg-open, which starts and fails
// out of sight when none is set up, so ask the desktop's associations the way it does; where they cannot
// be asked, the desktop answers the link itself.
bool hasMailProgram() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString query = QStandardPaths::findExecutable(u"xdg-mime"_s);
    if (query.isEmpty())
        return true;
    QProcess process;
    process.start(query, {u"query"_s, u"default"_s, u"x-scheme-handler/mailto"_s});
    if (!process.waitForFinished(askingMs)) {
        process.kill();
        process.waitForFinished();
        return true;
    }
    return !process.readAllStandardOutput().trimmed().isEmpty();
#else
    return true;
#endif
}

} // namespace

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
    if (!hasMailProgram())
        return failure(QCoreApplication::translate("DesktopServices",
                                                   "No mail program is set up on this computer. Write to %1.")
                           .arg(supportAddress()));
    QUrl url;
    url.setScheme(u"mailto"_s);
    url.setPath(supportAddress());
    if (!QDesktopServices::openUrl(url))
        return failure(
            QCoreApplication::translate("DesktopServices", "Could not open your mail program. Write to %1.")
                .arg(supportAddress()));
    return {};
}

} // namespace DesktopServices
