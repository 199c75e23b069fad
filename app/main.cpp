#include "app/PacewellApp.h"
#include "library/LibraryStorage.h"
#include "library/Store.h"
#include "platform/Icons.h"
#include "platform/SingleInstance.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv) {
    // The menus live in the window; asking the desktop for a global menu bar costs the start a bus round
    // trip.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Pacewell"_s);
    QApplication::setOrganizationName(u"Pacewell"_s);
    QApplication::setApplicationDisplayName(u"Pacewell"_s);
    QApplication::setDesktopFileName(u"pacewell"_s);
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
    pacewell.store()->setLibraryLockHeld(instance.holdsLock());
    QObject::connect(&instance, &SingleInstance::activationRequested, &pacewell, &PacewellApp::bringToFront);
    pacewell.show();
    QTimer::singleShot(0, &instance, &SingleInstance::listen);
    return app.exec();
}
