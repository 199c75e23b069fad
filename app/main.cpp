#include "app/CommandLine.h"
#include "app/PacewellApp.h"
#include "app/Translations.h"
#include "core/FileSystem.h"
#include "library/LibraryStorage.h"
#include "library/Store.h"
#include "platform/BuildInfo.h"
#include "platform/ControlStyle.h"
#include "platform/Icons.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationSignals.h"
#include "remote/RemoteClient.h"
#include "remote/RemoteControl.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowMenus.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

void nameApplication() {
    QCoreApplication::setApplicationName(u"Pacewell"_s);
    QCoreApplication::setApplicationVersion(BuildInfo::version.toString());
}

} // namespace

int main(int argc, char** argv) {
    if (CommandLine::answersWithoutWindow(argc, argv)) {
        // No window, so no display is needed to answer; the answer is in the user's language all the same.
        QCoreApplication text(argc, argv);
        const Translations translations;
        nameApplication();
        // `pacewell --next` and the like go to the running window and start nothing.
        if (!CommandLine::asksOnlyForText(argc, argv))
            if (const std::optional<int> status =
                    RemoteClient::runFromArguments(QCoreApplication::arguments()))
                return *status;
        // Help, the version, or what is wrong with the command line: printed, and the process ends here.
        CommandLine::process(text);
        return 0;
    }
    // The menus live in the window; asking the desktop for a global menu bar costs the start a bus round
    // trip.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    // Before the command line, so that --help speaks the user's language too.
    const Translations translations;
    nameApplication();
    const std::optional<QString> file = CommandLine::process(app);
    QApplication::setOrganizationName(u"Pacewell"_s);
    QApplication::setApplicationDisplayName(u"Pacewell"_s);
    QApplication::setDesktopFileName(BuildInfo::applicationId.toString());
    QApplication::setStyle(new ControlStyle);

    // A second process on the same library would overwrite the first one's changes.
    const QString library = LibraryStorage::defaultPath();
    SingleInstance instance(library);
    switch (instance.start(file)) {
    case SingleInstance::Role::Secondary:
        return 0;
    case SingleInstance::Role::Blocked: {
        // Plain text: the message can hold a machine's name as a lock file recorded it.
        QMessageBox blocked(QMessageBox::Critical, u"Pacewell"_s, instance.blockedMessage());
        blocked.setTextFormat(Qt::PlainText);
        blocked.exec();
        return 1;
    }
    case SingleInstance::Role::Primary:
        break;
    }
    // Temporary files that killed writers left beside the library and the take file: only while this
    // process holds the lock can no other writer be busy there, and no writer of its own has started yet.
    if (instance.holdsLock())
        FileSystem::removeTemporaries(QFileInfo(library).absolutePath());

    Icons::install();
    PacewellApp::Options options;
    options.file = file;
    PacewellApp pacewell(std::move(options));
    pacewell.listenTo(instance);
    const auto quit = [&] { pacewell.menus()->quitAction()->trigger(); };
    RemoteControl remote(pacewell.store(), pacewell.mainWindow()->actions(), instance,
                         {[&] { pacewell.bringToFront(); }, quit});
    // A logout, `kill` or a closed terminal quits as Quit does: the take in progress is written as it
    // ends, and a changed draft asks first, as when the session ends.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, quit);
    // Looking a themed icon up reads the icon theme's folders: not before the first frame.
    QObject::connect(pacewell.mainWindow(), &MainWindow::firstFrameShown, [] {
        QApplication::setWindowIcon(QIcon::fromTheme(BuildInfo::applicationId.toString()));
    });
    pacewell.show();
    QTimer::singleShot(0, &instance, &SingleInstance::listen);
    return app.exec();
}
