#pragma once

#include "core/Error.h"
#include "core/Take.h"
#include "ui/window/PaneState.h"
#include "ui/window/Presentations.h"
#include "ui/window/ScriptActions.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>

class AccessibilitySettings;
class DropOverlay;
class Editor;
class ErrorAlert;
class FileDialogs;
class LibraryPane;
class MessageBoxes;
class Preferences;
class QSplitter;
class Store;
class TimerPanel;
class SystemColorScheme;
class Takes;
class UndoStack;
class WindowAppearance;

// The one main window: the library pane beside the timer panel, the window's presentations and file
// flows, and the ScriptActions record its menus act on. It holds no library or playback state of its own.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The desktop services the window and its presentations use; the application owns them and they
    // outlive the window.
    struct Services {
        Preferences& preferences;
        SystemColorScheme& colorScheme;
        AccessibilitySettings& accessibility;
        UndoStack& undo;
        FileDialogs& fileDialogs;
        MessageBoxes& messageBoxes;
        Takes& takes;
    };

    // `libraryFolder` is the folder that holds the library file.
    MainWindow(Store& store, const Services& services, QString libraryFolder, QWidget* parent = nullptr);

    Store& store() const { return m_store; }
    const Services& services() const { return m_services; }
    const Presentations& presentations() const { return m_presentations; }
    // The record for the menus, made from the state as it is now.
    ScriptActions scriptActions();
    // What the panes follow.
    PaneState paneState() const;
    WindowAppearance* appearance() const { return m_appearance; }
    TimerPanel* timerPanel() const { return m_timerPanel; }
    // Asked before each start of a cued script, from the button, Space, the menu or a remote: true when it
    // took the start over, so the countdown does not start now.
    void setStartGate(std::function<bool()> gate);
    QSplitter* splitter() const { return m_splitter; }
    DropOverlay* dropOverlay() const { return m_dropOverlay; }
    // The editor sheet while it is open.
    Editor* editor() const;
    // False while closing would lose the editor's draft: it is being saved, or it has changes, in which
    // case the editor asks whether to discard them.
    bool mayClose();

public Q_SLOTS:
    void newScript();
    void editScript();
    // Pauses and opens the file panel for one Markdown file.
    void requestImport();
    // Reads the Markdown file at `path` off the UI thread and opens the editor on it as a new script.
    void importFile(const QString& path);
    // The file a start of the program names: imported as a dropped file would be, once the library has
    // loaded or saved. The user asked from outside the window, so a refusal is said in one sentence.
    void openFile(const QString& path);
    void exportScript();
    // The delete confirmation.
    void requestDelete();
    void showFormatHelp();
    // The confirmation before an unreadable library is set aside; it does not pause.
    void confirmRecovery();
    // Opens the folder that holds the library file in the file manager.
    void showLibraryFolder();
    // The take sheet on the selected script's newest take.
    void showLastTake();
    // The chapters sheet for the selected script.
    void exportChapters();

Q_SIGNALS:
    // Something the published record depends on changed: the menus should read it again.
    void scriptActionsChanged();
    void paneStateChanged();
    // The window's first frame is on screen: what the start left for later may follow now.
    void firstFrameShown();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildPanes();
    void followLibraryPane(LibraryPane* library);
    void followStore();
    void startUp();
    void togglePlayback();
    void changePresentations(const std::function<void(Presentations&)>& change);
    void publish();
    bool canOpen() const;
    bool hasScript() const;
    void openEditor(const Recording& draft);
    std::optional<Take> lastTake() const;
    void openTakeSheet(const Take& take, const Recording& script);
    void finishImport(const Result<Recording>& read);
    void writeExport(const std::optional<QString>& path, const Recording& recording);
    void setDropTargeted(bool targeted);
    void openWaitingFiles();

    Store& m_store;
    Services m_services;
    QString m_libraryFolder;
    Presentations m_presentations;
    PaneState m_paneState;
    WindowAppearance* m_appearance;
    ErrorAlert* m_alert;
    QSplitter* m_splitter = nullptr;
    TimerPanel* m_timerPanel = nullptr;
    std::function<bool()> m_startGate;
    DropOverlay* m_dropOverlay = nullptr;
    QPointer<Editor> m_editor;
    QStringList m_waitingFiles; // named while the library was loading or saving
    bool m_started = false;
};
