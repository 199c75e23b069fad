#pragma once

#include "ui/window/PaneState.h"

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
// it reads the Store and the window's flags; controls that act on the Store call it, controls that open
// something of the window's ask the window through a signal.
class LibraryPane : public QWidget {
    Q_OBJECT
public:
    LibraryPane(Store& store, Preferences& preferences, AccessibilitySettings& accessibility,
                QWidget* parent = nullptr);

    // What the window says about itself; the pane's controls follow it.
    void setPaneState(const PaneState& flags);
    LibrarySectionList* sectionsList() const { return m_list; }
    FileButtons* fileButtons() const { return m_fileButtons; }

Q_SIGNALS:
    void newScriptRequested();
    void editRequested();
    void deleteRequested();
    void importRequested();
    void exportRequested();
    void formatHelpRequested();
    void recoveryRequested();
    void showLibraryFolderRequested();

private:
    QLayout* buildHeader();
    QLayout* buildSummary();
    QWidget* buildLoading();
    void connectControls();
    void followStore();
    void showScripts();
    void showState();

    Store& m_store;
    PaneState m_paneState;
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
