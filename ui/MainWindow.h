#pragma once

#include "platform/Desktop.h"
#include "ui/Presentations.h"
#include "ui/ScriptActions.h"

#include <QMainWindow>
#include <functional>

class QSplitter;
class Store;
class WindowAppearance;

// The one main window: the library pane beside the timer panel, the window's presentations, and the
// ScriptActions record its menus act on. It holds no library or playback state of its own.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Store* store, Desktop desktop, QWidget* parent = nullptr);

    Store* store() const { return m_store; }
    const Desktop& desktop() const { return m_desktop; }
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

    Store* m_store;
    Desktop m_desktop;
    Presentations m_presentations;
    WindowAppearance* m_appearance;
    QSplitter* m_splitter = nullptr;
    bool m_started = false;
    bool m_showingError = false;
};
