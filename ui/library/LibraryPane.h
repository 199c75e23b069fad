#pragma once

#include "ui/window/WindowCommands.h"

#include <QWidget>

class AccessibilitySettings;
class LibrarySectionList;
class FileButtons;
class Preferences;
class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class RecoveryBanner;
class Store;
class TextSizeRow;

// The left pane of the main window: create, choose, edit, delete, import and export scripts, the state of
// the library, the sections of the selected script, and the text size. It keeps no state of its own:
// it reads the Store; its command buttons trigger the window's actions and are enabled exactly when they
// are, and the recovery banner asks the window through a signal.
class LibraryPane : public QWidget {
    Q_OBJECT
public:
    LibraryPane(Store& store, Preferences& preferences, AccessibilitySettings& accessibility,
                const WindowCommands& commands, QWidget* parent = nullptr);

    LibrarySectionList* sectionsList() const { return m_list; }
    FileButtons* fileButtons() const { return m_fileButtons; }
    // Where the keyboard starts when the script cannot be started: New script, or the way out of an
    // unreadable library; nothing while neither can be pressed.
    QWidget* firstFocus() const;

Q_SIGNALS:
    void recoveryRequested();
    void showLibraryFolderRequested();

private:
    QLayout* buildHeader();
    QLayout* buildSummary();
    QWidget* buildLoading();
    void labelChooser();
    // The row the keyboard enters the sections list at: the current one when it is in view, else the first
    // in view.
    QWidget* sectionsEntry() const;
    void connectControls(const WindowCommands& commands);
    void followStore();
    void showScripts();
    void showState();

    Store& m_store;
    QToolButton* m_newScript;
    QComboBox* m_chooser;
    QLabel* m_summary;
    QPushButton* m_edit;
    QToolButton* m_delete;
    FileButtons* m_fileButtons;
    QWidget* m_loading;
    RecoveryBanner* m_banner;
    QLabel* m_notice;
    LibrarySectionList* m_list;
    TextSizeRow* m_textSize;
};
