#pragma once

#include "ui/window/WindowCommands.h"

#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class StageView;
class Store;
class Takes;
class WindowFlows;

// Every command of the main window as one QAction, each enabled by one rule of one function, refresh(),
// from the Store, the window's open presentations and which window is in front. The menus hold these
// actions, the panes' buttons and Space trigger them, and the drivers outside the window go through them
// too: a command is refused exactly when its menu item is disabled, whatever asks for it.
// While another window of Pacewell is in front (the settings window) every command is disabled and the
// first Playback item reads "Start"; with no window of Pacewell in front (the recorder has the keyboard)
// they stay as the window's state says, so that the remote keeps working. The stage view is part of the
// window's scene: its keys reach these actions and keep them enabled.
class WindowActions : public QObject, public WindowCommands {
    Q_OBJECT
public:
    // Where a command's item sits in the menu bar: its menu, and its group there (separators set groups
    // apart).
    enum class Menu { File, Script, Playback };
    struct Placement {
        Menu menu;
        int group;
    };
    // Asked before a start that begins a new take: a future when it took the start over, finishing with
    // how that went; nothing when the countdown should start now.
    using StartGate = std::function<std::optional<QFuture<Result<void>>>()>;

    // `window` holds the actions' shortcuts; it and the windows it owns make up the window's scene.
    WindowActions(Store& store, const Takes& takes, WindowFlows& flows, QWidget* window);

    QAction* action(Command command) const override;
    std::optional<QFuture<Result<void>>> run(Command command) override;
    // Every command, in the order of the menus.
    static QList<Command> commands();
    // Where the command's item goes; nothing for one the menus reach another way.
    static std::optional<Placement> placement(Command command);
    void setStartGate(StartGate gate);
    // The stage view that the Stage view command opens and closes; its window joins the scene.
    void setStage(StageView* stage);
    // Counts `window` as part of the window's scene and gives it the actions' keys.
    void addToScene(QWidget* window);
    // The window was not behind another window of Pacewell and had nothing open when the actions were last
    // enabled or disabled by that.
    bool idle() const { return m_idle; }

Q_SIGNALS:
    // The enabled states and texts were worked out again; some may have changed.
    void refreshed();

private:
    // What the rules read, as it is now.
    struct Conditions {
        bool idle = false;      // the window's scene is not behind another window, and nothing is open
        bool canEdit = false;   // idle, and the library can be changed
        bool hasScript = false; // canEdit, and a script is selected
        bool canPrevious = false;
        bool canNext = false;
        bool canRetake = false; // hasScript, and its section runs, is paused or waits
        bool hasTake = false;   // hasScript, and the script has a take
    };
    struct Entry {
        Command command;
        const char* text;
        bool Conditions::*enabledWhen;
        std::optional<Placement> placement;
        std::function<QList<QKeySequence>()> shortcuts;
        void (*run)(WindowActions&);
        bool checkable = false; // an item that is on or off, like a view that is shown
    };

    static const QList<Entry>& entries();
    static const Entry& entry(Command command);
    Conditions conditions() const;
    bool behindAnotherWindow() const;
    bool inScene(const QWidget* window) const;
    void follow();
    void refresh();
    void startOrPause();

    Store& m_store;
    const Takes& m_takes;
    WindowFlows& m_flows;
    QWidget* m_window;
    QList<QPointer<QWidget>> m_scene; // windows beside m_window that count as its own
    StageView* m_stage = nullptr;
    QMap<Command, QAction*> m_actions;
    StartGate m_startGate;
    // What the command being triggered turned out to be, for run().
    std::optional<QFuture<Result<void>>> m_outcome;
    bool m_idle = false;
};
