#pragma once

#include "ui/window/WindowActions.h"

#include <QList>
#include <QObject>
#include <functional>

class MessageBoxes;
class QAction;
class QMenu;
class QMenuBar;
class UndoStack;

// The main window's menu bar: File, Edit, Script, Playback and Help. Every command item is the window's
// own action, placed where the action says, so that it is enabled and named by the action's rule. The
// two help items stay enabled and trigger the format help, which does nothing while it is refused.
class WindowMenus : public QObject {
    Q_OBJECT
public:
    // What the menus open beyond the window's commands; the application provides them.
    struct Openers {
        std::function<void()> settings;   // the settings window
        std::function<void()> viewerPage; // the settings window at the page for another device
    };

    // Fills `menuBar` from `actions`, with `undo`'s history in Edit. `undo` and `messageBoxes` must
    // outlive the menus.
    WindowMenus(QMenuBar* menuBar, WindowActions& actions, UndoStack& undo, MessageBoxes& messageBoxes,
                Openers open, QObject* parent = nullptr);

    // The item titled `text` (mnemonics ignored), or null.
    QAction* item(const QString& text) const;
    QList<QMenu*> menus() const { return m_menus; }
    // File ▸ Quit, for whatever else quits the application.
    QAction* quitAction() const { return m_quit; }

private:
    void buildMenus(QMenuBar* menuBar, WindowActions& actions, UndoStack& undo, Openers open);
    QMenu* addMenu(QMenuBar* menuBar, const QString& title);
    void addCommands(QMenu* menu, WindowActions::Menu which, const WindowActions& actions);
    QAction* addPlain(QMenu* menu, const QString& text, std::function<void()> run,
                      const QList<QKeySequence>& shortcuts = {});
    void contactSupport(QWidget* window) const;

    MessageBoxes& m_messageBoxes;
    QList<QMenu*> m_menus;
    QAction* m_quit = nullptr;
};
