#pragma once

#include "platform/Preferences.h"
#include "platform/SecretStore.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AccessibilitySettings;
class DesktopPortal;
class FileDialogs;
class MainWindow;
class MessageBoxes;
class ObsConnection;
class ObsFollower;
class ObsLink;
class ObsStatusLine;
class PlaybackControl;
class Screens;
class SettingsWindow;
class SingleInstance;
class Store;
class SystemColorScheme;
class Takes;
class UndoStack;
class ViewerFeed;
class ViewerService;
class ViewerSettings;
class WindowMenus;

// The application: the one Store for the process, the desktop services, the main window with its menus,
// and the settings window. Everything here lives as long as the process.
class PacewellApp : public QObject {
    Q_OBJECT
public:
    struct Options {
        // The library file; the default location when absent.
        std::optional<QString> libraryPath;
        // The user's preferences when absent.
        std::unique_ptr<Preferences> preferences;
        // Read the desktop's colour scheme and accessibility settings from the portal.
        bool followDesktop = true;
        // A Markdown file named on the command line, opened as a preview once the library has loaded.
        std::optional<QString> file;
        // The monotonic clock playback counts on; the system's when empty.
        std::function<double()> now;
        // The desktop's secret store when absent.
        std::unique_ptr<SecretStore> secrets;
    };

    explicit PacewellApp(Options options);
    ~PacewellApp() override;

    // Opens the main window, which then loads the library, and the file named at start.
    void show();
    void showSettings();
    // Settings, at the section of the clock on other devices.
    void showViewerSettings();
    // Brings the main window to the front, as a second start asks.
    void bringToFront();
    // Brings the main window to the front and opens the file a second start named.
    void openFile(const QString& path);
    // Answers later starts that hand over to this one: each brings the window forward or opens its file.
    void listenTo(const SingleInstance& instance);

    Store& store() const { return *m_store; }
    Takes& takes() const { return *m_takes; }
    Preferences& preferences() const { return *m_preferences; }
    MessageBoxes& messageBoxes() const { return *m_messageBoxes; }
    MainWindow* mainWindow() const { return m_mainWindow.get(); }
    // Null until settings were first shown.
    SettingsWindow* settingsWindow() const { return m_settingsWindow.get(); }
    WindowMenus* menus() const { return m_menus; }
    ObsConnection& obsConnection() const { return *m_obsConnection; }
    ViewerService& viewer() const { return *m_viewer; }
    // Null until settings were first shown.
    ViewerSettings* viewerSettings() const { return m_viewerSettings; }

private:
    void followObs();
    void showObsLine(const QString& line);
    void linkViewer();

    std::unique_ptr<DesktopPortal> m_portal;
    std::unique_ptr<SystemColorScheme> m_colorScheme;
    std::unique_ptr<AccessibilitySettings> m_accessibility;
    std::unique_ptr<Preferences> m_preferences;
    std::unique_ptr<UndoStack> m_undo;
    std::unique_ptr<FileDialogs> m_fileDialogs;
    std::unique_ptr<MessageBoxes> m_messageBoxes;
    std::unique_ptr<Screens> m_screens;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<Takes> m_takes;
    std::unique_ptr<SecretStore> m_secrets;
    std::unique_ptr<ObsLink> m_obsLink;
    std::unique_ptr<ObsConnection> m_obsConnection;
    // The windows go before everything above, which they use; the settings window's OBS section holds
    // the connection.
    std::unique_ptr<MainWindow> m_mainWindow;
    std::unique_ptr<SettingsWindow> m_settingsWindow;
    // First to go: it acts through the main window's commands.
    std::unique_ptr<ObsFollower> m_obsFollower;
    std::unique_ptr<ObsStatusLine> m_obsStatusLine;
    WindowMenus* m_menus = nullptr; // owned by the main window
    std::optional<QString> m_file;
    // Last, so that the viewer's server stops before the window and the Store it shows go.
    std::unique_ptr<PlaybackControl> m_viewerPlayback;
    std::unique_ptr<ViewerFeed> m_viewerFeed;
    std::unique_ptr<ViewerService> m_viewer;
    ViewerSettings* m_viewerSettings = nullptr; // owned by the settings window
};
