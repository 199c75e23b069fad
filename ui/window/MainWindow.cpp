#include "ui/window/MainWindow.h"

#include "library/Store.h"
#include "library/Takes.h"
#include "platform/Preferences.h"
#include "platform/WindowAppearance.h"
#include "platform/WindowPlacement.h"
#include "ui/library/LibraryPane.h"
#include "ui/stage/StageView.h"
#include "ui/timer/TimerBackdrop.h"
#include "ui/timer/TimerPanel.h"
#include "ui/widgets/ReturnPressesButton.h"
#include "ui/window/DropOverlay.h"
#include "ui/window/FocusKeeper.h"
#include "ui/window/WindowActions.h"

#include <QAbstractButton>
#include <QApplication>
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
// The height follows what the panes need, so that the window fits a 1280×720 screen with its panels.
constexpr int minimumContentWidth = 920;
constexpr int libraryMinimumWidth = 400;
constexpr int libraryIdealWidth = 560;

} // namespace

MainWindow::MainWindow(Store& store, const Services& services, QString libraryFolder, QWidget* parent)
    : QMainWindow(parent), m_store(store), m_services(services),
      m_appearance(new WindowAppearance(this, &services.preferences, &services.colorScheme)),
      m_flows(new WindowFlows(store, services, std::move(libraryFolder), this)),
      m_actions(new WindowActions(store, services.takes, *m_flows, this)) {
    setWindowTitle(u"Pacewell"_s);
    setAcceptDrops(true);
    buildPanes();
    m_stage =
        std::make_unique<StageView>(m_timerPanel->presenter(), services.preferences, services.screens, this);
    m_actions->setStage(m_stage.get());
    m_dropOverlay = new DropOverlay(this);
    resize(defaultSize);
    new ReturnPressesButton(this);
    keepFocus();
}

MainWindow::~MainWindow() = default;

Editor* MainWindow::editor() const {
    return m_flows->editor();
}

void MainWindow::buildPanes() {
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_library = new LibraryPane(m_store, m_services.preferences, m_services.accessibility, *m_actions);
    m_library->setObjectName(u"libraryPane"_s);
    m_library->setMinimumWidth(libraryMinimumWidth);
    connect(m_library, &LibraryPane::recoveryRequested, m_flows, &WindowFlows::confirmRecovery);
    connect(m_library, &LibraryPane::showLibraryFolderRequested, m_flows, &WindowFlows::showLibraryFolder);
    m_splitter->addWidget(m_library);
    m_timerPanel = new TimerPanel(m_store, m_services.preferences, m_services.accessibility, *m_actions);
    m_timerPanel->setObjectName(u"timerPanel"_s);
    connect(m_flows, &WindowFlows::presentationsChanged, m_timerPanel,
            [this] { m_timerPanel->setChoiceEnabled(!m_flows->presentations().busy()); });
    m_splitter->addWidget(new TimerBackdrop(m_timerPanel));
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({libraryIdealWidth, defaultSize.width() - libraryIdealWidth});
    m_splitter->setMinimumWidth(minimumContentWidth);
    setCentralWidget(m_splitter);
}

// The window's controls are held while it has something open, another of Pacewell's windows is in front
// or the library is being read or written; the focus comes back once they are not.
void MainWindow::keepFocus() {
    auto* keeper = new FocusKeeper(
        this, [this] { return !m_actions->idle() || m_store.loading() || m_store.saving(); },
        [this] { return firstFocus(); });
    for (const auto signal : {&Store::loadingChanged, &Store::savingChanged})
        connect(&m_store, signal, keeper, &FocusKeeper::holdMayHaveEnded, Qt::QueuedConnection);
    connect(m_flows, &WindowFlows::presentationsChanged, keeper, &FocusKeeper::holdMayHaveEnded,
            Qt::QueuedConnection);
    connect(qApp, &QGuiApplication::focusWindowChanged, keeper, &FocusKeeper::holdMayHaveEnded,
            Qt::QueuedConnection);
}

QWidget* MainWindow::firstFocus() const {
    if (QAbstractButton* start = m_timerPanel->startPauseButton(); start->isEnabled())
        return start;
    return m_library->firstFocus();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    // Before it is mapped: a window larger than its screen's free area hides its controls past the edge.
    WindowPlacement::fitToScreen(this, this);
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

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_flows->mayClose()) {
        event->ignore();
        return;
    }
    m_flows->closeAll();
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
    // A drop is an import, allowed when the menu's import is.
    if (!m_actions->action(WindowCommands::Command::ImportMarkdown)->isEnabled() ||
        !m_flows->importDropped(event->mimeData()->urls())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void MainWindow::setDropTargeted(bool targeted) {
    m_flows->setDropTargeted(targeted);
    m_dropOverlay->setVisible(targeted);
    if (targeted)
        m_dropOverlay->raise();
}
