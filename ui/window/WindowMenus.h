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
    // Fills `menuBar` from `actions`, with `undo`'s history in Edit; `showSettings` opens the settings
    // window. `undo` and `messageBoxes` must outlive the menus.
    WindowMenus(QMenuBar* menuBar, WindowActions& actions, UndoStack& undo, MessageBoxes& messageBoxes,
                std::function<void()> showSettings, QObject* parent = nullptr);

    // The item titled `text` (mnemonics ignored), or null.
    QAction* item(const QString& text) const;
    QList<QMenu*> menus() const { return m_menus; }
    // File ▸ Quit, for whatever else quits the application.
    QAction* quitAction() const { return m_quit; }

private:
    void buildMenus(QMenuBar* menuBar, WindowActions& actions, UndoStack& undo,
                    std::function<void()> showSettings);
    QMenu* addMenu(QMenuBar* menuBar, const QString& title);
    void addCommands(QMenu* menu, WindowActions::Menu which, const WindowActions& actions);
    QAction* addPlain(QMenu* menu, const QString& text, std::function<void()> run,
                      const QList<QKeySequence>& shortcuts = {});
    void contactSupport(QWidget* window) const;

    MessageBoxes& m_messageBoxes;
    QList<QMenu*> m_menus;
    QAction* m_quit = nullptr;
};
