/*
 * Puts the library pane beside the timer panel, loads the library after the first show, and turns
 * store and presentation state into the record the menus act on. Store signals and presentation
 * changes both end in scriptActionsChanged, after which a listener calls scriptActions() for a
 * fresh record. Deleting and format help pause the store and raise their presentation flag before
 * they open, then lower it when they finish. Store errors appear one alert at a time.
 */
#include "ui/MainWindow.h"

#include "library/Store.h"
#include "platform/MessageBoxes.h"
#include "platform/Preferences.h"
#include "platform/UndoStack.h"
#include "platform/WindowAppearance.h"
#include "ui/FormatHelp.h"
#include "ui/LibraryPane.h"

#include <QSplitter>
#include <QTimer>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize defaultSize(1140, 820);
constexpr QSize minimumContentSize(920, 700);
constexpr int libraryMinimumWidth = 400;
constexpr int libraryIdealWidth = 560;
constexpr int timerMinimumWidth = 420;

} // namespace

MainWindow::MainWindow(Store* store, Desktop desktop, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_desktop(desktop),
      m_appearance(new WindowAppearance(this, desktop.preferences, desktop.colorScheme)) {
    setWindowTitle(u"Pacewell"_s);
    buildPanes();
    followStore();
    resize(defaultSize);
}

void MainWindow::buildPanes() {
    m_splitter = new QSplitter(Qt::Horizontal, this);
    // Keeps a drag of the handle from closing a pane, so the minimum widths below hold.
    m_splitter->setChildrenCollapsible(false);
    auto* library = new LibraryPane(*m_store, *m_desktop.preferences, *m_desktop.accessibility, m_splitter);
    library->setObjectName(u"libraryPane"_s);
    // The pane is handed its flags rather than asking for them, so a change that affects
    // hasScript() must emit scriptActionsChanged or the pane goes stale.
    connect(this, &MainWindow::scriptActionsChanged, library, [this, library] {
        library->setWindowFlags({.hasScript = hasScript(), .modalOpen = m_presentations.modalOpen()});
    });
    connect(library, &LibraryPane::deleteRequested, this, &MainWindow::confirmDelete);
    connect(library, &LibraryPane::formatHelpRequested, this, &MainWindow::showFormatHelp);
    library->setMinimumWidth(libraryMinimumWidth);
    auto* timer = new QWidget(m_splitter);
    timer->setObjectName(u"timerPanel"_s);
    timer->setMinimumWidth(timerMinimumWidth);
    // Extra width goes to the timer panel; the library pane keeps its own width when the window
    // grows.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // At the default width this asks for 560 for the library and 1140 - 560 = 580 for the timer.
    m_splitter->setSizes({libraryIdealWidth, defaultSize.width() - libraryIdealWidth});
    m_splitter->setMinimumSize(minimumContentSize);
    setCentralWidget(m_splitter);
}

void MainWindow::followStore() {
    // The list deduces one element type, so a signal with a different signature needs a connect of
    // its own, as the two below have.
    for (const auto signal :
         {&Store::recordingsChanged, &Store::selectedChanged, &Store::loadingChanged, &Store::savingChanged,
          &Store::needsRecoveryChanged, &Store::indexChanged, &Store::runningChanged, &Store::finishedChanged,
          &Store::startedChanged, &Store::waitingChanged})
        connect(m_store, signal, this, &MainWindow::scriptActionsChanged);
    connect(m_store, &Store::errorChanged, this, &MainWindow::showError);
    // Pause first, so that a running section does not end under the old rule while the new one is copied.
    connect(m_desktop.preferences, &Preferences::autoAdvanceChanged, this, [this](bool autoAdvance) {
        m_store->pause();
        m_store->setAutoAdvance(autoAdvance);
    });
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_started)
        return;
    // Show events come again when the window is hidden and reshown; the flag keeps the library
    // from being loaded a second time.
    m_started = true;
    // Read the library once the first frame is on screen, so that a large one never holds it up; the
    // window shows "Loading" meanwhile.
    QWindow* handle = windowHandle();
    if (handle && !handle->isExposed())
        handle->installEventFilter(this);
    else
        QTimer::singleShot(0, this, &MainWindow::startUp);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // An expose event is also sent when a window stops being exposed, hence the isExposed() check.
    // Removing the filter makes this a single start.
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // Queued: runs once this expose has been painted and flushed.
        QTimer::singleShot(0, this, &MainWindow::startUp);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::startUp() {
    // Set before loading, so the saved choice is in force when the first script arrives; later
    // changes come through followStore().
    m_store->setAutoAdvance(m_desktop.preferences->autoAdvance());
    m_store->load();
}

// The flags and label are a snapshot, but the callbacks capture this and act on the store as it is
// when called, so a record must not be used after the window is gone.
ScriptActions MainWindow::scriptActions() {
    const auto pauseOnly = [this] { m_store->pause(); };
    ScriptActions actions;
    actions.newScript = pauseOnly;
    actions.edit = pauseOnly;
    actions.importFile = pauseOnly;
    actions.exportScript = pauseOnly;
    actions.deleteScript = [this] { confirmDelete(); };
    actions.help = [this] { showFormatHelp(); };
    actions.play = [this] { m_store->toggle(); };
    actions.previous = [this] { m_store->jump(m_store->index() - 1); };
    actions.next = [this] { m_store->jump(m_store->index() + 1); };
    actions.restart = [this] { m_store->reset(); };
    actions.canEdit = m_store->canEdit() && !m_presentations.modalOpen();
    actions.hasScript = hasScript();
    // At index 0 this is false, so a caller that honours it does not ask for jump(-1).
    actions.canPrevious = actions.hasScript && m_store->index() > 0;
    actions.canNext = actions.hasScript && m_store->nextCue() != nullptr;
    actions.actionLabel = m_store->actionLabel();
    return actions;
}

bool MainWindow::hasScript() const {
    return m_store->canEdit() && !m_presentations.modalOpen() && m_store->recording() != nullptr;
}

void MainWindow::updatePresentations(const std::function<void(Presentations&)>& change) {
    // Change first, then emit: listeners read the flags again during the signal.
    change(m_presentations);
    Q_EMIT scriptActionsChanged();
}

void MainWindow::confirmDelete() {
    // The pane's deleteRequested signal arrives here directly, so the state is checked here and
    // not left to a disabled menu item.
    if (!hasScript())
        return;
    m_store->pause();
    updatePresentations([](Presentations& p) { p.deleting = true; });
    m_desktop.messageBoxes->ask(
        this, tr("Delete this saved script?"), tr("You can undo deletion from the Edit menu."),
        {{tr("Delete script"), QMessageBox::DestructiveRole}, {tr("Cancel"), QMessageBox::RejectRole}}, 1,
        [this](std::optional<int> chosen) {
            // Lowered whatever the answer, and before the deletion, so that records published
            // while the script is deleted no longer count the question as open. An empty answer
            // does not equal 0, so only the first button deletes.
            updatePresentations([](Presentations& p) { p.deleting = false; });
            if (chosen == 0)
                m_store->deleteScript(m_desktop.undo);
        });
}

void MainWindow::showFormatHelp() {
    if (m_presentations.modalOpen())
        return;
    m_store->pause();
    updatePresentations([](Presentations& p) { p.showingFormat = true; });
    auto* sheet = new FormatHelp(m_desktop, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // finished is emitted for both accept and reject, so the flag comes down however the sheet is
    // closed. open() returns at once, so this must be connected beforehand.
    connect(sheet, &QDialog::finished, this,
            [this] { updatePresentations([](Presentations& p) { p.showingFormat = false; }); });
    sheet->open();
}

void MainWindow::showError() {
    const std::optional<QString> error = m_store->error();
    if (!error || m_showingError)
        return;
    // Holds back further alerts while one is up. If B replaces A during A's alert, the call for B
    // returns early; closing A then finds B in the store and shows it. If the error has gone by
    // then, the repeated call returns without an alert.
    m_showingError = true;
    m_desktop.messageBoxes->showError(this, u"Pacewell"_s, *error, [this, shown = *error] {
        m_showingError = false;
        // A failure that came while the alert was up has not been seen yet.
        if (m_store->error() == shown)
            m_store->clearError();
        else
            showError();
    });
}
