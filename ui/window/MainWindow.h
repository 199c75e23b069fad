#pragma once

#include "ui/window/WindowFlows.h"

#include <QMainWindow>
#include <memory>

class DropOverlay;
class Editor;
class FocusKeeper;
class LibraryPane;
class Store;
class TimerPanel;
class QSplitter;
class StageView;
class WindowActions;
class WindowAppearance;

// The one main window: the library pane beside the timer panel, with the drop overlay over both. Its
// flows open and track the sheets, dialogs and file panels; its actions are every command it offers. The
// window itself composes these and hands its window events to them; it holds no library or playback
// state of its own.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    using Services = WindowFlows::Services;

    // `libraryFolder` is the folder that holds the library file.
    MainWindow(Store& store, const Services& services, QString libraryFolder, QWidget* parent = nullptr);
    ~MainWindow() override;

    Store& store() const { return m_store; }
    WindowFlows& flows() const { return *m_flows; }
    WindowActions& actions() const { return *m_actions; }
    const Presentations& presentations() const { return m_flows->presentations(); }
    WindowAppearance* appearance() const { return m_appearance; }
    LibraryPane* libraryPane() const { return m_library; }
    TimerPanel* timerPanel() const { return m_timerPanel; }
    QSplitter* splitter() const { return m_splitter; }
    DropOverlay* dropOverlay() const { return m_dropOverlay; }
    // The full-screen view for the person speaking, on a screen of its own.
    StageView& stage() const { return *m_stage; }
    // The editor sheet while it is open.
    Editor* editor() const;
    // False while closing would lose the editor's draft; see WindowFlows::mayClose().
    bool mayClose() { return m_flows->mayClose(); }

Q_SIGNALS:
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
    void keepFocus();
    // Where the keyboard starts: where the next step is.
    QWidget* firstFocus() const;
    void startUp();
    void setDropTargeted(bool targeted);

    Store& m_store;
    Services m_services;
    WindowAppearance* m_appearance;
    WindowFlows* m_flows;
    WindowActions* m_actions;
    QSplitter* m_splitter = nullptr;
    LibraryPane* m_library = nullptr;
    TimerPanel* m_timerPanel = nullptr;
    DropOverlay* m_dropOverlay = nullptr;
    // Goes before the panes: its window shows the timer panel's presenter.
    std::unique_ptr<StageView> m_stage;
    bool m_started = false;
};
