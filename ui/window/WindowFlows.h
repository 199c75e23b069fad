#pragma once

#include "core/Error.h"
#include "core/Recording.h"
#include "core/Take.h"
#include "ui/window/Presentations.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <optional>

class AccessibilitySettings;
class Editor;
class ErrorAlert;
class FileDialogs;
class MessageBoxes;
class Preferences;
class Screens;
class SpeakingPace;
class Store;
class SystemColorScheme;
class Takes;
class UndoStack;

// What the main window does beyond showing the Store: its sheets, dialogs and file panels, the file work
// behind them, and which of them is open. Each flow is started by the window's actions, which allow it only
// when nothing else is open; the flows themselves never check that again.
class WindowFlows : public QObject {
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
        Screens& screens;
    };

    // `window` is the parent of every presentation; `libraryFolder` is the folder that holds the library.
    WindowFlows(Store& store, const Services& services, QString libraryFolder, QWidget* window);

    const Presentations& presentations() const { return m_presentations; }
    // The editor sheet while it is open.
    Editor* editor() const;
    // The selected script's newest take.
    std::optional<Take> lastTake() const;
    // The speaking rate the editor's estimates use, as the settings set it or the takes taught it.
    SpeakingPace& pace() const { return *m_pace; }

    void newScript();
    void editScript();
    // Pauses and opens the file panel for one Markdown file.
    void requestImport();
    // Reads the Markdown file at `path` off the UI thread and opens the editor on it as a new script.
    void importFile(const QString& path);
    // Files dropped on the window, which takes one at a time; false when it refused them.
    bool importDropped(const QList<QUrl>& urls);
    // The file a start of the program names: imported as a dropped file would be, once the library has
    // loaded or saved. The user asked from outside the window, so a refusal is said in one sentence.
    void openFile(const QString& path);
    void exportScript();
    // The delete confirmation.
    void requestDelete();
    void showFormatHelp();
    // The confirmation before an unreadable library is set aside; it does not pause. Only while the
    // library needs recovering and nothing else is open.
    void confirmRecovery();
    // Opens the folder that holds the library file in the file manager.
    void showLibraryFolder();
    // The take sheet on the selected script's newest take.
    void showLastTake();
    // The chapters sheet for the selected script.
    void exportChapters();
    // The rough cut sheet on the selected script's newest take.
    void exportRoughCut();
    // A drag hovers over the window, or no longer does.
    void setDropTargeted(bool targeted);

    // False while closing would lose the editor's draft: it is being saved, or it has changes, in which
    // case the editor asks whether to discard them.
    bool mayClose();
    // Closes what is open once mayClose() allowed it.
    void closeAll();

Q_SIGNALS:
    // A presentation opened or closed, or file work began or ended.
    void presentationsChanged();

private:
    void changePresentations(const std::function<void(Presentations&)>& change);
    void followSpeakingRate();
    void openEditor(const Recording& draft);
    void openTakeSheet(const Take& take, const Recording& script);
    void openRoughCut(const Take& take);
    void finishImport(const Result<Recording>& read);
    void writeExport(const std::optional<QString>& path, const Recording& recording);
    void openWaitingFiles();

    Store& m_store;
    Services m_services;
    QString m_libraryFolder;
    QWidget* m_window;
    ErrorAlert* m_alert;
    SpeakingPace* m_pace;
    Presentations m_presentations;
    QPointer<Editor> m_editor;
    QStringList m_waitingFiles; // named while the library was loading or saving
};
