#pragma once

#include "ui/window/ScriptActions.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class MainWindow;
class MessageBoxes;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class UndoStack;

// The menus: File additions, Edit, Script, Playback and Help. Every item with a condition is enabled from
// the ScriptActions record of the active window and calls that record's action; with no record (the
// settings window in front, or no window active) those items are disabled and the first Playback item
// reads "Start".
class ScriptCommands : public QObject {
    Q_OBJECT
public:
    // Fills `menuBar`, with `undo`'s history in Edit; `showSettings` opens the settings window and
    // `showViewer` opens it at the clock on other devices. `undo` and `messageBoxes` must outlive the menus.
    ScriptCommands(QMenuBar* menuBar, UndoStack& undo, MessageBoxes& messageBoxes,
                   std::function<void()> showSettings, std::function<void()> showViewer,
                   QObject* parent = nullptr);

    // Reads the record of `window` whenever it is the active window.
    void follow(MainWindow* window);
    // The record the menus act on now.
    const std::optional<ScriptActions>& actions() const { return m_actions; }
    void setActions(std::optional<ScriptActions> actions);
    // The item titled `text` (mnemonics ignored), or null.
    QAction* item(const QString& text) const;
    QList<QMenu*> menus() const { return m_menus; }
    // File ▸ Quit, for whatever else quits the application.
    QAction* quitAction() const { return m_quit; }

private:
    using Flag = bool ScriptActions::*;
    using Action = std::function<void()> ScriptActions::*;
    struct Item {
        QAction* action;
        std::optional<Flag> enabledWhen;
        Action run;
    };

    QMenu* addMenu(QMenuBar* menuBar, const QString& title);
    QAction* addItem(QMenu* menu, const QString& text, std::optional<Flag> enabledWhen, Action run,
                     const QList<QKeySequence>& shortcuts = {});
    QAction* addPlain(QMenu* menu, const QString& text, std::function<void()> run,
                      const QList<QKeySequence>& shortcuts = {});
    void buildMenus(QMenuBar* menuBar, std::function<void()> showSettings, std::function<void()> showViewer);
    void contactSupport(QWidget* window) const;
    void readActiveWindow();
    void refreshItems();

    UndoStack& m_undo;
    MessageBoxes& m_messageBoxes;
    QList<QMenu*> m_menus;
    QList<Item> m_items;
    QAction* m_play = nullptr;
    QAction* m_quit = nullptr;
    std::optional<ScriptActions> m_actions;
    QPointer<MainWindow> m_window;
};
