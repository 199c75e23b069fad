/*
 * Turns one table of commands into the QActions shared by the menus, the panes and the shortcuts.
 * The constructor makes an action for each table entry; signals from the Store, the takes, the
 * flows and the focus then lead to refresh(), which reads the conditions afresh and enables each
 * action by the one its entry names. Triggering an action calls its entry's function, which hands
 * over to the flows, the Store or the stage view. A start that the gate takes over leaves its
 * future in m_outcome, where run() collects it for its caller.
 */
#include "ui/window/WindowActions.h"

#include "library/Store.h"
#include "library/Takes.h"
#include "ui/stage/StageView.h"
#include "ui/window/WindowFlows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <utility>

using Command = WindowCommands::Command;

namespace {

// An already finished success, which run() returns for a command that left no future of its own.
QFuture<Result<void>> done() {
    return QtFuture::makeReadyFuture(Result<void>());
}

// Order matters: Qt treats the first sequence as the primary shortcut, the one a menu item shows.
QList<QKeySequence> keys(std::initializer_list<QKeyCombination> combinations) {
    QList<QKeySequence> sequences;
    for (const QKeyCombination combination : combinations)
        sequences << QKeySequence(combination);
    return sequences;
}

} // namespace

// One entry a command: what its menu item reads, when it is allowed, where it sits, its keys and what it
// does. A later command is one more entry.
const QList<WindowActions::Entry>& WindowActions::entries() {
    using M = Menu;
    // Built once, on first use. The texts are only marked for translation here and pass through
    // tr() in the constructor, so their context must stay "WindowActions". The shortcuts are
    // functions, so the platform's key bindings are asked for when the actions are made, not when
    // the table is.
    static const QList<Entry> all = {
        {Command::NewScript, QT_TRANSLATE_NOOP("WindowActions", "New script"), &Conditions::canEdit,
         Placement{M::File, 0}, [] { return QKeySequence::keyBindings(QKeySequence::New); },
         [](WindowActions& a) { a.m_flows.newScript(); }},
        {Command::ImportMarkdown, QT_TRANSLATE_NOOP("WindowActions", "Import Markdown…"),
         &Conditions::canEdit, Placement{M::File, 0},
         [] { return QKeySequence::keyBindings(QKeySequence::Open); },
         [](WindowActions& a) { a.m_flows.requestImport(); }},
        {Command::ExportScript, QT_TRANSLATE_NOOP("WindowActions", "Export script…"), &Conditions::hasScript,
         Placement{M::File, 0}, [] { return keys({Qt::CTRL | Qt::SHIFT | Qt::Key_E}); },
         [](WindowActions& a) { a.m_flows.exportScript(); }},
        {Command::EditScript, QT_TRANSLATE_NOOP("WindowActions", "Edit script…"), &Conditions::hasScript,
         Placement{M::Script, 0}, [] { return keys({Qt::CTRL | Qt::Key_E}); },
         [](WindowActions& a) { a.m_flows.editScript(); }},
        {Command::DeleteScript, QT_TRANSLATE_NOOP("WindowActions", "Delete script…"), &Conditions::hasScript,
         Placement{M::Script, 0}, [] { return QList<QKeySequence>(); },
         [](WindowActions& a) { a.m_flows.requestDelete(); }},
        {Command::ExportChapters, QT_TRANSLATE_NOOP("WindowActions", "Export chapters…"),
         &Conditions::hasScript, Placement{M::Script, 0}, [] { return QList<QKeySequence>(); },
         [](WindowActions& a) { a.m_flows.exportChapters(); }},
        {Command::ExportRoughCut, QT_TRANSLATE_NOOP("WindowActions", "Export rough cut…"),
         &Conditions::hasTake, Placement{M::Script, 0}, [] { return QList<QKeySequence>(); },
         [](WindowActions& a) { a.m_flows.exportRoughCut(); }},
        // The menus reach it through items of their own that stay enabled, as help does.
        {Command::FormatHelp, QT_TRANSLATE_NOOP("WindowActions", "Script format && prompt…"),
         &Conditions::idle, std::nullopt, [] { return QList<QKeySequence>(); },
         [](WindowActions& a) { a.m_flows.showFormatHelp(); }},
        // Space too, as a window shortcut: a text field keeps it, and a sheet is a window of its own.
        {Command::StartPause, QT_TRANSLATE_NOOP("WindowActions", "Start"), &Conditions::hasScript,
         Placement{M::Playback, 0},
         [] {
             return keys({Qt::CTRL | Qt::SHIFT | Qt::Key_P, Qt::Key_Space});
         },
         [](WindowActions& a) { a.startOrPause(); }},
        // Alt+arrows first: the desktop keeps Ctrl+Alt+arrows for switching workspaces, where it can.
        {Command::PreviousSection, QT_TRANSLATE_NOOP("WindowActions", "Previous section"),
         &Conditions::canPrevious, Placement{M::Playback, 0},
         [] {
             return keys({Qt::ALT | Qt::Key_Left, Qt::CTRL | Qt::ALT | Qt::Key_Left});
         },
         [](WindowActions& a) { a.m_store.jump(a.m_store.index() - 1); }},
        {Command::NextSection, QT_TRANSLATE_NOOP("WindowActions", "Next section"), &Conditions::canNext,
         Placement{M::Playback, 0},
         [] {
             return keys({Qt::ALT | Qt::Key_Right, Qt::CTRL | Qt::ALT | Qt::Key_Right});
         },
         [](WindowActions& a) { a.m_store.jump(a.m_store.index() + 1); }},
        // T as in take: GNOME and KDE leave Ctrl+Shift+T to the application.
        {Command::RetakeSection, QT_TRANSLATE_NOOP("WindowActions", "Retake section"), &Conditions::canRetake,
         Placement{M::Playback, 0}, [] { return keys({Qt::CTRL | Qt::SHIFT | Qt::Key_T}); },
         [](WindowActions& a) { a.m_store.retake(); }},
        {Command::RestartScript, QT_TRANSLATE_NOOP("WindowActions", "Restart script"), &Conditions::hasScript,
         Placement{M::Playback, 0}, [] { return keys({Qt::CTRL | Qt::SHIFT | Qt::Key_R}); },
         [](WindowActions& a) { a.m_store.reset(); }},
        {Command::LastTake, QT_TRANSLATE_NOOP("WindowActions", "Last take…"), &Conditions::hasTake,
         Placement{M::Playback, 1}, [] { return QList<QKeySequence>(); },
         [](WindowActions& a) { a.m_flows.showLastTake(); }},
        // Ctrl+Shift+F: no other command or desktop takes it, and it reads as "full screen".
        {Command::StageView, QT_TRANSLATE_NOOP("WindowActions", "Stage view"), &Conditions::idle,
         Placement{M::Playback, 2}, [] { return keys({Qt::CTRL | Qt::SHIFT | Qt::Key_F}); },
         [](WindowActions& a) {
             // Qt flips a checkable action before it emits triggered, so isChecked() already tells
             // the state wanted now: on opens the stage, off closes it.
             if (a.m_stage)
                 a.m_stage->setOpen(a.action(Command::StageView)->isChecked());
         },
         true},
    };
    return all;
}

// Every command passed in needs an entry in the table: running past the loop is undefined
// behaviour, not a fallback to the first entry.
const WindowActions::Entry& WindowActions::entry(Command command) {
    for (const Entry& each : entries())
        if (each.command == command)
            return each;
    Q_UNREACHABLE();
    return entries().first();
}

WindowActions::WindowActions(Store& store, const Takes& takes, WindowFlows& flows, QWidget* window)
    : QObject(window), m_store(store), m_takes(takes), m_flows(flows), m_window(window) {
    for (const Entry& each : entries()) {
        auto* action = new QAction(tr(each.text), this);
        action->setShortcuts(each.shortcuts());
        // Keeps Qt from moving an item into the macOS application menu because of its wording.
        action->setMenuRole(QAction::NoRole);
        action->setCheckable(each.checkable);
        // The entry's function pointer is copied into the connection. A disabled action does not
        // emit triggered, so the functions rely on their condition having held at the last
        // refresh().
        connect(action, &QAction::triggered, this, [this, run = each.run] { run(*this); });
        // The window carries the shortcuts, with or without a menu bar.
        window->addAction(action);
        m_actions.insert(each.command, action);
    }
    // Comes after the loop because refresh() looks up and dereferences the action of every entry.
    follow();
    refresh();
}

QList<Command> WindowActions::commands() {
    QList<Command> all;
    for (const Entry& each : entries())
        all << each.command;
    return all;
}

std::optional<WindowActions::Placement> WindowActions::placement(Command command) {
    return entry(command).placement;
}

QAction* WindowActions::action(Command command) const {
    return m_actions.value(command);
}

// Nothing means the command was refused; a future means it was triggered. The connection to
// triggered is direct, so the entry's function has returned, and any outcome is set, by the time
// trigger() returns.
std::optional<QFuture<Result<void>>> WindowActions::run(Command command) {
    QAction* chosen = action(command);
    if (!chosen->isEnabled())
        return std::nullopt;
    // A start from a menu or key also stores its outcome, and nobody collects that one. Without
    // the reset, the next command run here would return that older future as its own.
    m_outcome.reset();
    chosen->trigger();
    return std::exchange(m_outcome, std::nullopt).value_or(done());
}

// With an empty gate every start goes straight to the Store.
void WindowActions::setStartGate(StartGate gate) {
    m_startGate = std::move(gate);
}

void WindowActions::setStage(StageView* stage) {
    m_stage = stage;
    // Keeps the check mark right when the stage opens or closes by another route. setChecked()
    // emits toggled but not triggered, so this does not run the command again.
    connect(stage, &StageView::openChanged, action(Command::StageView), &QAction::setChecked);
    connect(stage, &StageView::windowCreated, this, &WindowActions::addToScene);
}

// The window gets the same QAction objects, not copies, so one refresh() serves them all. The list
// holds QPointers, so a window destroyed later leaves a null entry that matches nothing.
void WindowActions::addToScene(QWidget* window) {
    m_scene << window;
    window->addActions(m_actions.values());
    refresh();
}

// Whatever conditions() reads should have its change signal connected here; otherwise the actions
// keep their old state until some other signal arrives.
void WindowActions::follow() {
    for (const auto signal :
         {&Store::recordingsChanged, &Store::selectedChanged, &Store::loadingChanged, &Store::savingChanged,
          &Store::needsRecoveryChanged, &Store::indexChanged, &Store::runningChanged, &Store::finishedChanged,
          &Store::startedChanged, &Store::waitingChanged})
        connect(&m_store, signal, this, &WindowActions::refresh);
    connect(&m_flows, &WindowFlows::presentationsChanged, this, &WindowActions::refresh);
    connect(&m_takes, &Takes::historyChanged, this, &WindowActions::refresh);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &WindowActions::refresh);
}

bool WindowActions::behindAnotherWindow() const {
    // Null while another program is in front, which counts as not being behind.
    const QWidget* active = QApplication::activeWindow();
    return active && !inScene(active);
}

// The window itself, what it owns (its sheets and dialogs), and the windows added to its scene.
bool WindowActions::inScene(const QWidget* window) const {
    // parentWidget() crosses window borders, so a message box owned by a sheet that the main
    // window owns is found two steps up.
    for (const QWidget* widget = window; widget; widget = widget->parentWidget())
        if (widget == m_window ||
            std::ranges::any_of(m_scene, [widget](const QPointer<QWidget>& own) { return own == widget; }))
            return true;
    return false;
}

// Each condition builds on an earlier one, so an open sheet clears idle and with it all the rest.
// At index 0 the test 0 > 0 fails and Previous section is off; at index 2 it is on and jumps to 1.
WindowActions::Conditions WindowActions::conditions() const {
    Conditions now;
    now.idle = !behindAnotherWindow() && !m_flows.presentations().busy();
    now.canEdit = now.idle && m_store.canEdit();
    now.hasScript = now.canEdit && m_store.recording() != nullptr;
    now.canPrevious = now.hasScript && m_store.index() > 0;
    now.canNext = now.hasScript && m_store.nextCue() != nullptr;
    now.canRetake = now.hasScript && m_store.cue() != nullptr && m_store.started() && !m_store.finished();
    now.hasTake = now.hasScript && m_flows.lastTake().has_value();
    return now;
}

// The one place that says what the window can do now.
void WindowActions::refresh() {
    const Conditions now = conditions();
    // Stored before refreshed() goes out, so a listener that asks idle() gets the value the
    // actions were just set by.
    m_idle = now.idle;
    for (const Entry& each : entries())
        action(each.command)->setEnabled(now.*each.enabledWhen);
    // Replaces the table's "Start", which only serves until the first refresh.
    action(Command::StartPause)->setText(behindAnotherWindow() ? tr("Start") : m_store.actionLabel());
    Q_EMIT refreshed();
}

void WindowActions::startOrPause() {
    // The gate is asked only while the Store is cued, so pausing and resuming skip it. If it
    // returns a future, the countdown is not toggled here; if it returns nothing, the start goes
    // on to the Store as usual.
    if (m_store.cued() && m_startGate)
        if (std::optional<QFuture<Result<void>>> taken = m_startGate()) {
            m_outcome = std::move(taken);
            return;
        }
    m_store.toggle();
}
