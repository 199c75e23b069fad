/*
 * Builds the menu bar once and then keeps its items in step with the window in front. Each item
 * made by addItem() stores pointers to members of ScriptActions rather than a function, so one set
 * of items serves whichever record is current. A change of focus or of the window's script actions
 * leads to readActiveWindow(), which stores the new record or none through setActions(), and
 * refreshItems() then sets the enabled states and the first Playback item's text.
 */
#include "app/ScriptCommands.h"

#include "platform/Clipboard.h"
#include "platform/DesktopServices.h"
#include "platform/MessageBoxes.h"
#include "platform/UndoStack.h"
#include "platform/WindowAppearance.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

// keyBindings() gives an empty list where the platform defines no such key; the fallback applies
// only then and is not added to existing bindings.
QList<QKeySequence> orFallback(QKeySequence::StandardKey key, const QKeySequence& fallback) {
    const QList<QKeySequence> standard = QKeySequence::keyBindings(key);
    return standard.isEmpty() ? QList<QKeySequence>{fallback} : standard;
}

// A menu text as shown: "&&" is a literal ampersand, a single "&" marks the mnemonic.
QString shownText(QString text) {
    // The literal ampersands are parked as character 1 while the mnemonic marks are removed, or
    // they would go too. "Script format && prompt…" becomes "Script format & prompt…", and "&File"
    // becomes "File".
    text.replace(u"&&"_s, QChar(0x1));
    text.remove(u'&');
    return text.replace(QChar(0x1), u'&');
}

} // namespace

ScriptCommands::ScriptCommands(QMenuBar* menuBar, UndoStack& undo, MessageBoxes& messageBoxes,
                               std::function<void()> showSettings, QObject* parent)
    : QObject(parent), m_undo(undo), m_messageBoxes(messageBoxes) {
    // The menus must exist before refreshItems() runs, because it uses m_play without a null
    // check.
    buildMenus(menuBar, std::move(showSettings));
    connect(qApp, &QApplication::focusWindowChanged, this, &ScriptCommands::readActiveWindow);
    refreshItems();
}

void ScriptCommands::buildMenus(QMenuBar* menuBar, std::function<void()> showSettings) {
    QMenu* file = addMenu(menuBar, tr("&File"));
    addItem(file, tr("New script"), &ScriptActions::canEdit, &ScriptActions::newScript,
            QKeySequence::keyBindings(QKeySequence::New));
    addItem(file, tr("Import Markdown…"), &ScriptActions::canEdit, &ScriptActions::importFile,
            QKeySequence::keyBindings(QKeySequence::Open));
    addItem(file, tr("Export script…"), &ScriptActions::hasScript, &ScriptActions::exportScript,
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)});
    file->addSeparator();
    // Closing the windows, rather than calling quit() directly, gives each one a close event that
    // it can refuse, for instance to keep a draft.
    m_quit = addPlain(
        file, tr("Quit"), [] { QApplication::closeAllWindows(); },
        orFallback(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    // Has to follow addPlain(), which sets NoRole on what it makes.
    m_quit->setMenuRole(QAction::QuitRole);

    QMenu* edit = addMenu(menuBar, tr("&Edit"));
    // The undo stack supplies these two actions. They are not in m_items, so refreshItems() leaves
    // their enabled state alone.
    QAction* undoAction = m_undo.createUndoAction(edit);
    undoAction->setShortcuts(QKeySequence::Undo);
    QAction* redoAction = m_undo.createRedoAction(edit);
    redoAction->setShortcuts(QKeySequence::Redo);
    edit->addActions({undoAction, redoAction});
    edit->addSeparator();
    // Qt names no settings key on Linux; Ctrl+, is the common choice.
    QAction* settings =
        addPlain(edit, tr("Settings…"), std::move(showSettings),
                 orFallback(QKeySequence::Preferences, QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    settings->setMenuRole(QAction::PreferencesRole);

    QMenu* script = addMenu(menuBar, tr("&Script"));
    addItem(script, tr("Edit script…"), &ScriptActions::hasScript, &ScriptActions::edit,
            {QKeySequence(Qt::CTRL | Qt::Key_E)});
    addItem(script, tr("Delete script…"), &ScriptActions::hasScript, &ScriptActions::deleteScript);
    addItem(script, tr("Export chapters…"), &ScriptActions::hasScript, &ScriptActions::exportChapters);
    script->addSeparator();
    // The doubled ampersand shows as one; a single one would mark a mnemonic. With nullopt as its
    // condition the item is enabled whatever the record says.
    addItem(script, tr("Script format && prompt…"), std::nullopt, &ScriptActions::help);

    QMenu* playback = addMenu(menuBar, tr("&Playback"));
    // Kept in a member because refreshItems() rewords it from the record's actionLabel.
    m_play = addItem(playback, tr("Start"), &ScriptActions::hasScript, &ScriptActions::play,
                     {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)});
    // Alt+arrows here: the desktop keeps Ctrl+Alt+arrows for switching workspaces, where it can.
    addItem(playback, tr("Previous section"), &ScriptActions::canPrevious, &ScriptActions::previous,
            {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Left)});
    addItem(playback, tr("Next section"), &ScriptActions::canNext, &ScriptActions::next,
            {QKeySequence(Qt::ALT | Qt::Key_Right), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Right)});
    addItem(playback, tr("Restart script"), &ScriptActions::hasScript, &ScriptActions::restart,
            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)});
    playback->addSeparator();
    addItem(playback, tr("Last take…"), &ScriptActions::hasTake, &ScriptActions::lastTake);

    QMenu* help = addMenu(menuBar, tr("&Help"));
    addItem(help, tr("Pacewell Help"), std::nullopt, &ScriptActions::help,
            QKeySequence::keyBindings(QKeySequence::HelpContents));
    // The menu bar's window is looked up once, while the menus are built, and becomes the parent
    // for the question.
    addPlain(help, tr("Contact support…"), [this, window = menuBar->window()] { contactSupport(window); });
}

void ScriptCommands::contactSupport(QWidget* window) const {
    const Result<void> opened = DesktopServices::mailSupport();
    if (opened)
        return;
    // The sentence names the address; the button puts it where a mail page in a browser can take it.
    m_messageBoxes.ask(window, tr("Contact support"), opened.error().message,
                       {{tr("Copy Address"), QMessageBox::ActionRole}, {tr("OK"), QMessageBox::AcceptRole}},
                       1, [](std::optional<int> chosen) {
                           // The number is the button's place in the list above, so 0 is Copy
                           // Address. An empty optional never equals 0, so without a choice
                           // nothing is copied.
                           if (chosen == 0)
                               Clipboard::setText(DesktopServices::supportAddress());
                       });
}

// Menus have to be made here to be found by item(), which searches m_menus.
QMenu* ScriptCommands::addMenu(QMenuBar* menuBar, const QString& title) {
    QMenu* menu = menuBar->addMenu(title);
    WindowAppearance::propagateTo(menu);
    m_menus << menu;
    return menu;
}

// The item's condition and action are stored as member pointers and looked up again at each use,
// so replacing the record needs no new connections.
QAction* ScriptCommands::addItem(QMenu* menu, const QString& text, std::optional<Flag> enabledWhen,
                                 Action run, const QList<QKeySequence>& shortcuts) {
    QAction* action = addPlain(
        menu, text,
        [this, run] {
            // Two things can be lacking: the record itself, or the function in it. Calling an
            // empty std::function would throw.
            if (m_actions && (m_actions.value().*run))
                (m_actions.value().*run)();
        },
        shortcuts);
    m_items << Item{action, enabledWhen, run};
    return action;
}

QAction* ScriptCommands::addPlain(QMenu* menu, const QString& text, std::function<void()> run,
                                  const QList<QKeySequence>& shortcuts) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(shortcuts);
    // Qt's default role guesses from the text and can move an item such as "Settings…" to the
    // application menu on macOS; callers set a role where they want one.
    action->setMenuRole(QAction::NoRole);
    // The wrapper takes no arguments and so drops the checked state that triggered() carries.
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return action;
}

void ScriptCommands::follow(MainWindow* window) {
    m_window = window;
    connect(window, &MainWindow::scriptActionsChanged, this, &ScriptCommands::readActiveWindow);
    // Read at once, since the window may already be active and no signal need follow.
    readActiveWindow();
}

// Serves both signals and ignores what they carry: the state is worked out anew from the active
// window. m_window is a QPointer, so it turns null if the window is destroyed, and the menus then
// have no record.
void ScriptCommands::readActiveWindow() {
    // The record of the window in front; none while another window (settings, a dialog) is in front.
    if (m_window && QApplication::activeWindow() == m_window)
        setActions(m_window->scriptActions());
    else
        setActions(std::nullopt);
}

// The record is replaced and the items refreshed together, so the enabled states match what a
// click would act on.
void ScriptCommands::setActions(std::optional<ScriptActions> actions) {
    m_actions = std::move(actions);
    refreshItems();
}

void ScriptCommands::refreshItems() {
    // The inner star unwraps the optional, and the member pointer in it then picks the flag out of
    // the record. An item on hasScript is off without a record and otherwise follows the flag; one
    // with nullopt is on in both cases.
    for (const Item& item : m_items)
        item.action->setEnabled(!item.enabledWhen || (m_actions && (m_actions.value().**item.enabledWhen)));
    m_play->setText(m_actions ? m_actions->actionLabel : tr("Start"));
}

// Compares with the text shown at the moment, so the first Playback item is found as "Start" only
// while it reads so. With equal titles the first match in menu order wins, and submenus are not
// searched.
QAction* ScriptCommands::item(const QString& text) const {
    for (const QMenu* menu : m_menus)
        for (QAction* action : menu->actions())
            if (shownText(action->text()) == text)
                return action;
    return nullptr;
}
