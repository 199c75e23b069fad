#include "app/CommandLine.h"
#include "app/PacewellApp.h"
#include "app/Translations.h"
#include "library/LibraryStorage.h"
#include "platform/BuildInfo.h"
#include "platform/Icons.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    // The menus live in the window; asking the desktop for a global menu bar costs the start a bus round
    // trip.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // Before the command line, so that --help speaks the user's language too.
    const Translations translations;
    QApplication::setApplicationName(u"Pacewell"_s);
    QApplication::setApplicationVersion(BuildInfo::version.toString());
    CommandLine::process(app);
    QApplication::setOrganizationName(u"Pacewell"_s);
    QApplication::setApplicationDisplayName(u"Pacewell"_s);
    QApplication::setDesktopFileName(BuildInfo::applicationId.toString());
    QApplication::setWindowIcon(QIcon::fromTheme(BuildInfo::applicationId.toString()));
    QApplication::setStyle(u"Fusion"_s);

    // A second process on the same library would overwrite the first one's changes.
    SingleInstance instance(LibraryStorage::defaultPath());
    switch (instance.start()) {
    case SingleInstance::Role::Secondary:
        return 0;
    case SingleInstance::Role::Blocked:
        QMessageBox::critical(nullptr, u"Pacewell"_s, SingleInstance::blockedMessage());
        return 1;
    case SingleInstance::Role::Primary:
        break;
    }

    Icons::install();
    PacewellApp pacewell({});
    QObject::connect(&instance, &SingleInstance::activationRequested, &pacewell, &PacewellApp::bringToFront);
    pacewell.show();
    QTimer::singleShot(0, &instance, &SingleInstance::listen);
    return app.exec();
}
