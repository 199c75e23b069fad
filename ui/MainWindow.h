#pragma once

#include "ui/Presentations.h"
#include "ui/ScriptActions.h"

#include <QMainWindow>
#include <functional>

class AccessibilitySettings;
class FileDialogs;
class MessageBoxes;
class Preferences;
class QSplitter;
class Store;
class SystemColorScheme;
class UndoStack;
class WindowAppearance;

// The one main window: the library pane beside the timer panel, the window's presentations, and the
// ScriptActions record its menus act on. It holds no library or playback state of its own.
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
    };

    MainWindow(Store& store, const Services& services, QWidget* parent = nullptr);

    Store& store() const { return m_store; }
    const Services& services() const { return m_services; }
    const Presentations& presentations() const { return m_presentations; }
    // The record for the menus, made from the state as it is now.
    ScriptActions scriptActions();
    WindowAppearance* appearance() const { return m_appearance; }
    QSplitter* splitter() const { return m_splitter; }

Q_SIGNALS:
    // Something the published record depends on changed: the menus should read it again.
    void scriptActionsChanged();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanes();
    void followStore();
    void startUp();
    void updatePresentations(const std::function<void(Presentations&)>& change);
    bool hasScript() const;
    void confirmDelete();
    void showFormatHelp();
    void showError();

    Store& m_store;
    Services m_services;
    Presentations m_presentations;
    WindowAppearance* m_appearance;
    QSplitter* m_splitter = nullptr;
    bool m_started = false;
    bool m_showingError = false;
};
