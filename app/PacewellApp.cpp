/*
 * Builds the application's long-lived objects in order of dependence, wires them together with
 * signals and callbacks, and forwards requests to the main window. The constructor makes the
 * services, the Store and the main window first, then attaches the menus, the OBS follower and the
 * viewer, which all act through that window's actions. Settings are built at the first request and
 * kept. Files named at start or by a later process both end in the window's flows().
 */
#include "app/PacewellApp.h"

#include "library/LibraryStorage.h"
#include "library/MonotonicClock.h"
#include "library/Store.h"
#include "library/TakeLog.h"
#include "library/Takes.h"
#include "platform/AccessibilitySettings.h"
#include "platform/ControlStyle.h"
#include "platform/DesktopPortal.h"
#include "platform/FileDialogs.h"
#include "platform/KeychainSecretStore.h"
#include "platform/MessageBoxes.h"
#include "platform/Preferences.h"
#include "platform/Screens.h"
#include "platform/SingleInstance.h"
#include "platform/SystemColorScheme.h"
#include "platform/UndoStack.h"
#include "remote/ObsConnection.h"
#include "remote/ObsFollower.h"
#include "remote/ObsLink.h"
#include "remote/ObsStatusLine.h"
#include "remote/PlaybackControl.h"
#include "remote/ViewerAddresses.h"
#include "remote/ViewerFeed.h"
#include "remote/ViewerService.h"
#include "ui/settings/ObsSettings.h"
#include "ui/settings/PaceSettings.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/settings/StageSettings.h"
#include "ui/settings/ViewerSettings.h"
#include "ui/timer/TimerPanel.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowActions.h"
#include "ui/window/WindowMenus.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenuBar>
#include <QSessionManager>
#include <utility>

// Members are built in the order the class declares them, whatever the order written here, so a
// new one must be declared below those it uses. The portal comes first because the next two take
// its pointer, which is null when followDesktop is off. options.libraryPath and options.now are
// read more than once and so are copied, not moved.
PacewellApp::PacewellApp(Options options)
    : m_portal(options.followDesktop ? std::make_unique<DesktopPortal>() : nullptr),
      m_colorScheme(std::make_unique<SystemColorScheme>(m_portal.get())),
      m_accessibility(std::make_unique<AccessibilitySettings>(m_portal.get())),
      m_preferences(options.preferences ? std::move(options.preferences) : std::make_unique<Preferences>()),
      m_undo(std::make_unique<UndoStack>()), m_fileDialogs(std::make_unique<FileDialogs>()),
      m_messageBoxes(std::make_unique<MessageBoxes>()), m_screens(std::make_unique<Screens>()),
      m_store(std::make_unique<Store>(options.libraryPath, true,
                                      options.now ? options.now : &MonotonicClock::now)),
      m_takes(std::make_unique<Takes>(
          *m_store, options.now ? options.now : &MonotonicClock::now,
          TakeLog::pathBeside(options.libraryPath.value_or(LibraryStorage::defaultPath())))),
      m_secrets(options.secrets ? std::move(options.secrets) : std::make_unique<KeychainSecretStore>()),
      m_obsLink(std::make_unique<ObsLink>()),
      m_obsConnection(std::make_unique<ObsConnection>(*m_preferences, *m_secrets, *m_obsLink)),
      m_mainWindow(std::make_unique<MainWindow>(
          *m_store,
          MainWindow::Services{*m_preferences, *m_colorScheme, *m_accessibility, *m_undo, *m_fileDialogs,
                               *m_messageBoxes, *m_takes, *m_screens},
          QFileInfo(options.libraryPath.value_or(LibraryStorage::defaultPath())).absolutePath())),
      m_file(std::move(options.file)) {
    // Made in the body because it needs the finished window's menu bar and actions. The two
    // callbacks run only when an item is chosen, so the settings window need not exist yet.
    m_menus =
        new WindowMenus(m_mainWindow->menuBar(), m_mainWindow->actions(), *m_undo, *m_messageBoxes,
                        {[this] { showSettings(); }, [this] { showViewerSettings(); }}, m_mainWindow.get());
    // The cast gives null under any other style, and the accessibility settings are then not
    // passed on to it.
    if (auto* style = qobject_cast<ControlStyle*>(QApplication::style()))
        style->follow(*m_accessibility);
    followObs();
    linkViewer();
    // Ending the session must not lose a draft either: the editor asks, and the logout waits.
    // A take in progress is written down as it stands; the take file's worker finishes before it goes.
    connect(qApp, &QCoreApplication::aboutToQuit, m_takes.get(), &Takes::endTake);
    // Qt emits this while the session manager waits for an answer, so mayClose() has to be settled
    // before the handler returns.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& session) {
        if (!m_mainWindow->mayClose())
            session.cancel();
    });
}

// Defined here because deleting through unique_ptr needs the complete types, which the header only
// declares.
PacewellApp::~PacewellApp() = default;

void PacewellApp::followObs() {
    m_obsFollower = std::make_unique<ObsFollower>(
        *m_obsLink, *m_store, m_takes->recorder(), m_takes->clock(), m_mainWindow->actions(),
        [preferences = m_preferences.get()] {
            // Read afresh at each call, so a changed preference counts without rebuilding the
            // follower.
            return ObsFollower::Options{preferences->obsStartRecording(), preferences->obsSaveChapters()};
        });
    // The gate holds a bare pointer and is valid only as long as the follower lives.
    m_mainWindow->actions().setStartGate(
        [follower = m_obsFollower.get()] { return follower->interceptStart(); });
    m_obsStatusLine = std::make_unique<ObsStatusLine>(*m_obsLink, *m_obsFollower);
    connect(m_obsStatusLine.get(), &ObsStatusLine::textChanged, this, &PacewellApp::showObsLine);
}

// The preference is read each time the text changes; with the link off, an empty string clears the
// line.
void PacewellApp::showObsLine(const QString& line) {
    // Only while the link is on: closed, it says nothing.
    m_mainWindow->timerPanel()->setLinkStatus(m_preferences->obsEnabled() ? line : QString());
}

void PacewellApp::linkViewer() {
    // The playback control and the feed come before the service, which is handed references to
    // both.
    m_viewerPlayback = std::make_unique<PlaybackControl>(*m_store, m_mainWindow->actions());
    m_viewerFeed = std::make_unique<ViewerFeed>(m_mainWindow->timerPanel()->presenter(), *m_store);
    // The page's pings read the system's monotonic clock on the server's thread: the Store's, unless a test
    // gave the Store a clock of its own.
    m_viewer = std::make_unique<ViewerService>(
        *m_preferences, *m_viewerFeed, ViewerControl::over(*m_viewerPlayback, *m_store),
        ViewerSecret(ViewerSecret::pathBeside(m_preferences->path())), &MonotonicClock::now);
    // Each refresh of the window's actions also refreshes the viewer's controls, so the two follow
    // the same state.
    connect(&m_mainWindow->actions(), &WindowActions::refreshed, m_viewer.get(),
            &ViewerService::refreshControls);
}

void PacewellApp::show() {
    m_mainWindow->show();
    // std::exchange empties m_file before the file is opened, so a second show() does not open it
    // again.
    if (m_file)
        m_mainWindow->flows().openFile(*std::exchange(m_file, std::nullopt));
}

void PacewellApp::showSettings() {
    // Built when first asked for, so that it costs the start nothing.
    if (!m_settingsWindow) {
        m_settingsWindow = std::make_unique<SettingsWindow>(*m_store, *m_preferences, *m_colorScheme);
        m_settingsWindow->addSection(new ObsSettings(*m_preferences, *m_obsConnection));
        // Kept in a member as well, since showViewerSettings() needs this one section later.
        m_viewerSettings = new ViewerSettings(*m_preferences, *m_viewer, &ViewerAddresses::ofThisMachine);
        m_settingsWindow->addSection(m_viewerSettings);
        m_settingsWindow->addSection(new StageSettings(*m_preferences, *m_screens));
        m_settingsWindow->addSection(new PaceSettings(*m_preferences, m_mainWindow->flows().pace()));
    }
    m_settingsWindow->present(m_mainWindow.get());
}

// showSettings() must come first: until it has run once, m_viewerSettings is null.
void PacewellApp::showViewerSettings() {
    showSettings();
    m_viewerSettings->focusFirst();
}

void PacewellApp::bringToFront() {
    // Restores a minimised window and leaves a maximised or full-screen one as it was.
    m_mainWindow->setWindowState((m_mainWindow->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_mainWindow->show();
    // raise() changes only the stacking order and activateWindow() asks for the keyboard focus, so
    // both are needed.
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void PacewellApp::openFile(const QString& path) {
    bringToFront();
    m_mainWindow->flows().openFile(path);
}

void PacewellApp::listenTo(const SingleInstance& instance) {
    // A request with a file needs only its own signal, since openFile() brings the window forward
    // itself.
    connect(&instance, &SingleInstance::activationRequested, this, &PacewellApp::bringToFront);
    connect(&instance, &SingleInstance::openRequested, this, &PacewellApp::openFile);
}
