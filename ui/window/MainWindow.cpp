#include "ui/window/MainWindow.h"

#include "library/Store.h"
#include "library/Takes.h"
#include "platform/DesktopServices.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/Preferences.h"
#include "platform/UndoStack.h"
#include "platform/WindowAppearance.h"
#include "ui/editor/Editor.h"
#include "ui/library/LibraryPane.h"
#include "ui/sheets/ChaptersSheet.h"
#include "ui/sheets/FormatHelp.h"
#include "ui/sheets/TakeSheet.h"
#include "ui/timer/TimerBackdrop.h"
#include "ui/timer/TimerPanel.h"
#include "ui/widgets/WhenFinished.h"
#include "ui/window/DropOverlay.h"
#include "ui/window/ErrorAlert.h"
#include "ui/window/ScriptFiles.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QSplitter>
#include <QTimer>
#include <QWindow>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QSize defaultSize(1140, 820);
constexpr QSize minimumContentSize(920, 700);
constexpr int libraryMinimumWidth = 400;
constexpr int libraryIdealWidth = 560;

} // namespace

MainWindow::MainWindow(Store& store, const Services& services, QString libraryFolder, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_services(services), m_libraryFolder(std::move(libraryFolder)),
      m_appearance(new WindowAppearance(this, &services.preferences, &services.colorScheme)),
      m_alert(new ErrorAlert(store, services.messageBoxes, this)) {
    setWindowTitle(u"Pacewell"_s);
    setAcceptDrops(true);
    buildPanes();
    m_dropOverlay = new DropOverlay(this);
    followStore();
    resize(defaultSize);
}

void MainWindow::buildPanes() {
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    auto* library = new LibraryPane(m_store, m_services.preferences, m_services.accessibility);
    library->setObjectName(u"libraryPane"_s);
    library->setMinimumWidth(libraryMinimumWidth);
    followLibraryPane(library);
    m_splitter->addWidget(library);
    auto* timer = new TimerPanel(m_store, m_services.preferences, m_services.accessibility);
    timer->setObjectName(u"timerPanel"_s);
    connect(this, &MainWindow::paneStateChanged, timer, [this, timer] { timer->setPaneState(paneState()); });
    connect(timer, &TimerPanel::takeRequested, this, &MainWindow::showLastTake);
    timer->setPaneState(paneState());
    timer->setStartPause([this] { togglePlayback(); });
    m_timerPanel = timer;
    m_splitter->addWidget(new TimerBackdrop(timer));
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({libraryIdealWidth, defaultSize.width() - libraryIdealWidth});
    m_splitter->setMinimumSize(minimumContentSize);
    setCentralWidget(m_splitter);
}

void MainWindow::followLibraryPane(LibraryPane* library) {
    connect(this, &MainWindow::paneStateChanged, library,
            [this, library] { library->setPaneState(paneState()); });
    library->setPaneState(paneState());
    connect(library, &LibraryPane::newScriptRequested, this, &MainWindow::newScript);
    connect(library, &LibraryPane::editRequested, this, &MainWindow::editScript);
    connect(library, &LibraryPane::deleteRequested, this, &MainWindow::requestDelete);
    connect(library, &LibraryPane::importRequested, this, &MainWindow::requestImport);
    connect(library, &LibraryPane::exportRequested, this, &MainWindow::exportScript);
    connect(library, &LibraryPane::formatHelpRequested, this, &MainWindow::showFormatHelp);
    connect(library, &LibraryPane::recoveryRequested, this, &MainWindow::confirmRecovery);
    connect(library, &LibraryPane::showLibraryFolderRequested, this, &MainWindow::showLibraryFolder);
}

void MainWindow::followStore() {
    for (const auto signal :
         {&Store::recordingsChanged, &Store::selectedChanged, &Store::loadingChanged, &Store::savingChanged,
          &Store::needsRecoveryChanged, &Store::indexChanged, &Store::runningChanged, &Store::finishedChanged,
          &Store::startedChanged, &Store::waitingChanged})
        connect(&m_store, signal, this, &MainWindow::publish);
    // Queued: a file opens from the event loop, once the Store has finished its change.
    for (const auto signal : {&Store::loadingChanged, &Store::savingChanged})
        connect(&m_store, signal, this, &MainWindow::openWaitingFiles, Qt::QueuedConnection);
    // Pause first, so that a running section does not end under the old rule while the new one is copied.
    connect(&m_services.preferences, &Preferences::autoAdvanceChanged, this, [this](bool autoAdvance) {
        m_store.pause();
        m_store.setAutoAdvance(autoAdvance);
    });
    connect(&m_services.takes, &Takes::historyChanged, this, &MainWindow::publish);
    connect(&m_services.takes, &Takes::problem, m_alert, &ErrorAlert::report);
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_started)
        return;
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
    if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        // Queued: runs once this expose has been painted and flushed.
        QTimer::singleShot(0, this, &MainWindow::startUp);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::startUp() {
    Q_EMIT firstFrameShown();
    m_store.setAutoAdvance(m_services.preferences.autoAdvance());
    m_store.load();
    m_services.takes.load();
}

void MainWindow::setStartGate(std::function<bool()> gate) {
    m_startGate = std::move(gate);
}

void MainWindow::togglePlayback() {
    const bool starts = !m_store.running() && (!m_store.started() || m_store.finished());
    if (starts && m_startGate && m_startGate())
        return;
    m_store.toggle();
}

ScriptActions MainWindow::scriptActions() {
    ScriptActions actions;
    actions.newScript = [this] { newScript(); };
    actions.edit = [this] { editScript(); };
    actions.importFile = [this] { requestImport(); };
    actions.exportScript = [this] { exportScript(); };
    actions.deleteScript = [this] { requestDelete(); };
    actions.help = [this] { showFormatHelp(); };
    actions.play = [this] { togglePlayback(); };
    actions.previous = [this] { m_store.jump(m_store.index() - 1); };
    actions.next = [this] { m_store.jump(m_store.index() + 1); };
    actions.restart = [this] { m_store.reset(); };
    actions.lastTake = [this] { showLastTake(); };
    actions.exportChapters = [this] { exportChapters(); };
    actions.canEdit = canOpen();
    actions.hasScript = hasScript();
    actions.canPrevious = actions.hasScript && m_store.index() > 0;
    actions.canNext = actions.hasScript && m_store.nextCue() != nullptr;
    actions.hasTake = actions.hasScript && lastTake().has_value();
    actions.actionLabel = m_store.actionLabel();
    return actions;
}

PaneState MainWindow::paneState() const {
    return {hasScript(), m_presentations.modalOpen(), hasScript() && lastTake().has_value()};
}

bool MainWindow::canOpen() const {
    return m_store.canEdit() && !m_presentations.modalOpen();
}

bool MainWindow::hasScript() const {
    return canOpen() && m_store.recording() != nullptr;
}

void MainWindow::changePresentations(const std::function<void(Presentations&)>& change) {
    change(m_presentations);
    publish();
}

void MainWindow::publish() {
    Q_EMIT scriptActionsChanged();
    if (const PaneState flags = paneState(); flags != m_paneState) {
        m_paneState = flags;
        Q_EMIT paneStateChanged();
    }
}

void MainWindow::newScript() {
    if (!canOpen())
        return;
    m_store.pause();
    openEditor(ScriptFiles::newScript());
}

void MainWindow::editScript() {
    if (!canOpen())
        return;
    m_store.pause();
    if (const Recording* selected = m_store.recording())
        openEditor(*selected);
}

void MainWindow::openEditor(const Recording& draft) {
    changePresentations([&](Presentations& p) { p.editing = draft; });
    m_editor = new Editor(
        draft, [this](const Recording& edited) { return m_store.upsert(edited); }, m_services.messageBoxes,
        m_services.accessibility, this);
    m_editor->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_editor, &QDialog::finished, this, [this] {
        m_editor = nullptr; // it goes later, and is no longer the open one
        changePresentations([](Presentations& p) { p.editing.reset(); });
    });
    m_editor->open();
}

std::optional<Take> MainWindow::lastTake() const {
    const Recording* selected = m_store.recording();
    return selected ? m_services.takes.lastOf(selected->id) : std::nullopt;
}

void MainWindow::showLastTake() {
    if (!hasScript())
        return;
    if (const std::optional<Take> take = lastTake()) {
        m_store.pause();
        openTakeSheet(*take, *m_store.recording());
    }
}

void MainWindow::openTakeSheet(const Take& take, const Recording& script) {
    changePresentations([](Presentations& p) { p.showingTake = true; });
    auto* sheet = new TakeSheet(take, script, m_services.takes.history(), this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this] { changePresentations([](Presentations& p) { p.showingTake = false; }); });
    // The measured timings open in the editor as a preview: nothing is stored unless it saves.
    connect(sheet, &TakeSheet::timingsChosen, this, [this, sheet](const Recording& timed) {
        sheet->accept();
        openEditor(timed);
    });
    sheet->open();
}

void MainWindow::exportChapters() {
    if (!hasScript())
        return;
    m_store.pause();
    changePresentations([](Presentations& p) { p.exportingChapters = true; });
    auto* sheet = new ChaptersSheet(*m_store.recording(), lastTake(), m_services.fileDialogs,
                                    m_services.messageBoxes, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this] { changePresentations([](Presentations& p) { p.exportingChapters = false; }); });
    sheet->open();
}

void MainWindow::requestImport() {
    if (!canOpen())
        return;
    m_store.pause();
    changePresentations([](Presentations& p) { p.importing = true; });
    m_services.fileDialogs.openMarkdown(
        this, [window = QPointer<MainWindow>(this)](std::optional<QString> path) {
            if (!window)
                return;
            window->changePresentations([](Presentations& p) { p.importing = false; });
            if (path)
                window->importFile(*path);
        });
}

void MainWindow::importFile(const QString& path) {
    if (!canOpen())
        return;
    m_store.pause();
    changePresentations([](Presentations& p) { p.importingFile = true; });
    // Dropped if the window goes first.
    whenFinished(ScriptFiles::read(path), this,
                 [this](const Result<Recording>& read) { finishImport(read); });
}

void MainWindow::openFile(const QString& path) {
    if (m_presentations.modalOpen()) {
        m_alert->report(tr("Close the open sheet first, then open the file again."));
        return;
    }
    if (m_store.loading() || m_store.saving()) {
        m_waitingFiles << path;
        return;
    }
    if (m_store.needsRecovery()) {
        m_alert->report(tr("Recover the unreadable library first, then open the file again."));
        return;
    }
    importFile(path);
}

void MainWindow::openWaitingFiles() {
    if (m_store.loading() || m_store.saving())
        return;
    // In the order they were named; the first one's preview turns the others away.
    for (const QString& path : std::exchange(m_waitingFiles, {}))
        openFile(path);
}

void MainWindow::finishImport(const Result<Recording>& read) {
    changePresentations([](Presentations& p) { p.importingFile = false; });
    if (read)
        openEditor(*read);
    else
        m_alert->report(read.error().message);
}

void MainWindow::exportScript() {
    if (!hasScript())
        return;
    const Recording recording = *m_store.recording();
    m_store.pause();
    changePresentations([](Presentations& p) { p.exporting = true; });
    m_services.fileDialogs.saveMarkdown(
        this, ScriptFiles::exportName(recording.title),
        [window = QPointer<MainWindow>(this), recording](std::optional<QString> path) {
            if (window)
                window->writeExport(path, recording);
        });
}

void MainWindow::writeExport(const std::optional<QString>& path, const Recording& recording) {
    const auto done = [window = QPointer<MainWindow>(this)](const Result<void>& written) {
        if (!window)
            return;
        if (!written)
            window->m_alert->report(written.error().message);
        window->changePresentations([](Presentations& p) { p.exporting = false; });
    };
    if (!path)
        done({});
    else
        whenFinished(ScriptFiles::exportTo(*path, recording), this, done);
}

void MainWindow::requestDelete() {
    if (!hasScript())
        return;
    m_store.pause();
    changePresentations([](Presentations& p) { p.deleting = true; });
    m_services.messageBoxes.ask(
        this, tr("Delete this saved script?"), tr("You can undo deletion from the Edit menu."),
        {{tr("Delete script"), QMessageBox::DestructiveRole}, {tr("Cancel"), QMessageBox::RejectRole}}, 1,
        [window = QPointer<MainWindow>(this)](std::optional<int> chosen) {
            if (!window)
                return;
            window->changePresentations([](Presentations& p) { p.deleting = false; });
            if (chosen == 0)
                window->m_store.deleteScript(&window->m_services.undo);
        });
}

void MainWindow::showFormatHelp() {
    if (m_presentations.modalOpen())
        return;
    m_store.pause();
    changePresentations([](Presentations& p) { p.showingFormat = true; });
    auto* sheet = new FormatHelp(m_services.fileDialogs, m_services.messageBoxes, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    connect(sheet, &QDialog::finished, this,
            [this] { changePresentations([](Presentations& p) { p.showingFormat = false; }); });
    sheet->open();
}

void MainWindow::confirmRecovery() {
    if (m_presentations.modalOpen() || !m_store.needsRecovery() || m_store.saving())
        return;
    changePresentations([](Presentations& p) { p.confirmingRecovery = true; });
    // Cancel answers Return: nothing is set aside unless the user picks the button.
    m_services.messageBoxes.ask(
        this, tr("Preserve the unreadable library and start again?"),
        tr("The original file will be copied beside the library before any replacement. If the backup fails, "
           "nothing will be replaced."),
        {{tr("Back up and create library"), QMessageBox::AcceptRole},
         {tr("Cancel"), QMessageBox::RejectRole}},
        1, [window = QPointer<MainWindow>(this)](std::optional<int> chosen) {
            if (!window)
                return;
            window->changePresentations([](Presentations& p) { p.confirmingRecovery = false; });
            if (chosen == 0)
                window->m_store.recover();
        });
}

void MainWindow::showLibraryFolder() {
    if (const Result<void> opened = DesktopServices::openFolder(m_libraryFolder); !opened)
        m_alert->report(opened.error().message);
}

Editor* MainWindow::editor() const {
    return m_editor;
}

bool MainWindow::mayClose() {
    if (!m_editor)
        return true;
    if (m_editor->saving()) {
        m_editor->raise();
        return false;
    }
    if (!m_editor->changed())
        return true;
    m_editor->raise();
    m_editor->reject(); // asks whether to discard the changes
    return false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!mayClose()) {
        event->ignore();
        return;
    }
    if (m_editor)
        m_editor->reject(); // nothing to lose: it closes at once
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    setDropTargeted(true);
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent* event) {
    QMainWindow::dragLeaveEvent(event);
    setDropTargeted(false);
}

void MainWindow::dropEvent(QDropEvent* event) {
    setDropTargeted(false);
    if (!canOpen()) {
        event->ignore();
        return;
    }
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1) {
        event->ignore();
        m_alert->report(tr("Drop one Markdown file at a time."));
        return;
    }
    event->acceptProposedAction();
    importFile(urls.first().toLocalFile());
}

void MainWindow::setDropTargeted(bool targeted) {
    m_presentations.dropTargeted = targeted;
    m_dropOverlay->setVisible(targeted);
    if (targeted)
        m_dropOverlay->raise();
}
