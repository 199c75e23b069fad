/*
 * Fills the menu bar once, at construction, from two sources. Command items are the window's own
 * QActions, so their text, shortcuts and enabled state follow the window without any work here.
 * The remaining items, apart from undo and redo, are made by addPlain() around a function to run.
 * Menus are remembered in the order they are added, and item() searches them in that order by the
 * text the user sees.
 */
#include "ui/window/WindowMenus.h"

#include "platform/Clipboard.h"
#include "platform/DesktopServices.h"
#include "platform/MessageBoxes.h"
#include "platform/UndoStack.h"
#include "platform/WindowAppearance.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;
using Command = WindowCommands::Command;

namespace {

// Some platforms bind no key to a standard action, and keyBindings() is then empty. An empty list
// for Quit yields Ctrl+Q alone; otherwise the platform's own keys are used and the fallback is
// ignored.
QList<QKeySequence> orFallback(QKeySequence::StandardKey key, const QKeySequence& fallback) {
    const QList<QKeySequence> standard = QKeySequence::keyBindings(key);
    return standard.isEmpty() ? QList<QKeySequence>{fallback} : standard;
}

// A menu text as shown: "&&" is a literal ampersand, a single "&" marks the mnemonic.
QString shownText(QString text) {
    // The doubled ampersand is parked as a control character, or the next step would remove it
    // with the mnemonics. "Cut && &Paste" loses its single "&" and ends as "Cut & Paste".
    text.replace(u"&&"_s, QChar(0x1));
    text.remove(u'&');
    return text.replace(QChar(0x1), u'&');
}

} // namespace

WindowMenus::WindowMenus(QMenuBar* menuBar, WindowActions& actions, UndoStack& undo,
                         MessageBoxes& messageBoxes, Openers open, QObject* parent)
    : QObject(parent), m_messageBoxes(messageBoxes) {
    buildMenus(menuBar, actions, undo, std::move(open));
}

void WindowMenus::buildMenus(QMenuBar* menuBar, WindowActions& actions, UndoStack& undo, Openers open) {
    QAction* formatHelp = actions.action(Command::FormatHelp);
    QMenu* file = addMenu(menuBar, tr("&File"));
    addCommands(file, WindowActions::Menu::File, actions);
    file->addSeparator();
    // Closing the windows, rather than quitting directly, gives each one its close event and with
    // it the chance to refuse, for instance over an unsaved draft.
    m_quit = addPlain(
        file, tr("Quit"), [] { QApplication::closeAllWindows(); },
        orFallback(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // Must follow addPlain(), which sets NoRole. On macOS this role moves the item to the
    // application menu; the settings item below needs its role set in the same order.
    m_quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = addMenu(menuBar, tr("&Edit"));
    QAction* undoAction = undo.createUndoAction(edit);
    undoAction->setShortcuts(QKeySequence::Undo);
    QAction* redoAction = undo.createRedoAction(edit);
    redoAction->setShortcuts(QKeySequence::Redo);
    edit->addActions({undoAction, redoAction});
    edit->addSeparator();
    // Qt names no settings key on Linux; Ctrl+, is the common choice.
    QAction* settings =
        addPlain(edit, tr("Settings…"), std::move(open.settings),
                 orFallback(QKeySequence::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    settings->setMenuRole(QAction::PreferencesRole);

    QMenu* script = addMenu(menuBar, tr("&Script"));
    addCommands(script, WindowActions::Menu::Script, actions);
    script->addSeparator();
    // An item of its own that copies the action's text now; a later change of that text would not
    // reach it.
    addPlain(script, formatHelp->text(), [formatHelp] { formatHelp->trigger(); });

    QMenu* playback = addMenu(menuBar, tr("&Playback"));
    addCommands(playback, WindowActions::Menu::Playback, actions);
    addPlain(playback, tr("Show on another device…"), std::move(open.viewerPage));

    QMenu* help = addMenu(menuBar, tr("&Help"));
    // No fallback key here: where the platform names none, the item has no shortcut.
    addPlain(
        help, tr("Pacewell Help"), [formatHelp] { formatHelp->trigger(); },
        QKeySequence::keyBindings(QKeySequence::HelpContents));
    // The window is looked up now, not on the click, so the menu bar must already sit in its
    // window when the menus are built.
    addPlain(help, tr("Contact support…"), [this, window = menuBar->window()] { contactSupport(window); });
}

// The commands placed in `which`, in their order, with a separator between groups.
void WindowMenus::addCommands(QMenu* menu, WindowActions::Menu which, const WindowActions& actions) {
    // Empty until the first command is placed, so the menu gets no leading separator. Groups 0, 0,
    // 1 give two items, a separator and one item. A group's commands must be neighbours in
    // commands(): 0, 1, 0 would give two separators.
    std::optional<int> group;
    for (const Command command : WindowActions::commands()) {
        const std::optional<WindowActions::Placement> placed = WindowActions::placement(command);
        if (!placed || placed->menu != which)
            continue;
        if (group && *group != placed->group)
            menu->addSeparator();
        group = placed->group;
        menu->addAction(actions.action(command));
    }
}

void WindowMenus::contactSupport(QWidget* window) const {
    const Result<void> opened = DesktopServices::mailSupport();
    if (opened)
        return;
    // The sentence names the address; the button puts it where a mail page in a browser can take it.
    m_messageBoxes.ask(window, tr("Contact support"), opened.error().message,
                       {{tr("Copy Address"), QMessageBox::ActionRole}, {tr("OK"), QMessageBox::AcceptRole}},
                       1, [](std::optional<int> chosen) {
                           // Index 0 is the copy button; OK and no choice at all leave the
                           // clipboard as it was.
                           if (chosen == 0)
                               Clipboard::setText(DesktopServices::supportAddress());
                       });
}

QMenu* WindowMenus::addMenu(QMenuBar* menuBar, const QString& title) {
    QMenu* menu = menuBar->addMenu(title);
    WindowAppearance::propagateTo(menu);
    m_menus << menu;
    return menu;
}

QAction* WindowMenus::addPlain(QMenu* menu, const QString& text, std::function<void()> run,
                               const QList<QKeySequence>& shortcuts) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(shortcuts);
    // Without this, Qt on macOS guesses a role from the text and may move items such as the
    // settings one out of their menu.
    action->setMenuRole(QAction::NoRole);
    // `run` must hold a function: calling an empty std::function throws.
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

// Compares with the text as shown, so a literal "&" is written once. The first match wins, and
// submenus are not searched.
QAction* WindowMenus::item(const QString& text) const {
    for (const QMenu* menu : m_menus)
        for (QAction* action : menu->actions())
            if (shownText(action->text()) == text)
                return action;
    return nullptr;
}
