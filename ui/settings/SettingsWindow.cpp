/*
 * Stacks the settings sections in a scroll area and sizes the window to fit them. The sections
 * live in m_sections; a LayoutRequest there reaches eventFilter, which calls fitTo to measure them
 * again. present sizes and centres a hidden window before showing it, and brings forward one that
 * is already visible. Showing the window by any route goes through showEvent, which pauses the
 * store.
 */
#include "ui/settings/SettingsWindow.h"

#include "library/Store.h"
#include "platform/WindowAppearance.h"
#include "platform/WindowPlacement.h"
#include "ui/settings/OvertimeSettings.h"
#include "ui/settings/ReadingSettings.h"

#include <QAction>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

// m_form is created as a child of m_sections, so m_sections has to stay declared before it:
// members are initialised in declaration order, not in the order written here.
SettingsWindow::SettingsWindow(Store& store, Preferences& preferences, SystemColorScheme& colorScheme,
                               QWidget* parent)
    : QWidget(parent, Qt::Window), m_store(store), m_sections(new QWidget), m_scroll(new QScrollArea(this)),
      m_form(new ReadingSettings(&preferences, m_sections)),
      m_appearance(new WindowAppearance(this, &preferences, &colorScheme)) {
    setWindowTitle(tr("Settings"));
    // Closing settings never ends the program; closing the main window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* sections = new QVBoxLayout(m_sections);
    sections->setContentsMargins(0, 0, 0, 0);
    sections->addWidget(m_form);
    sections->addWidget(new OvertimeSettings(preferences, m_sections));
    m_scroll->setWidget(m_sections);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scroll);
    // A section that grows or shrinks while the window is open resizes it.
    m_sections->installEventFilter(this);
    auto* close = new QAction(this);
    close->setShortcuts({QKeySequence(QKeySequence::Close), QKeySequence(Qt::Key_Escape)});
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);
}

void SettingsWindow::addSection(QWidget* section) {
    m_sections->layout()->addWidget(section);
}

void SettingsWindow::present(const QWidget* over) {
    // One already open stays where the user moved it. The size is set first because centring
    // depends on it.
    if (!isVisible()) {
        fitTo(over);
        WindowPlacement::centreOver(this, over);
    }
    show();
    raise();
    activateWindow();
}

// Content 440 wide and 900 high, fitted to a height of 700 with a 14 pixel scroll bar, gives a
// window of 454 by 700.
void SettingsWindow::fitTo(const QWidget* on) {
    const QSize content = m_sections->sizeHint();
    QSize size = WindowPlacement::fitted(content, {}, WindowPlacement::freeArea(on),
                                         WindowPlacement::frameOf(this, on));
    // Where the sections scroll, the scroll bar sits beside them rather than over them.
    if (size.height() < content.height())
        size.setWidth(content.width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll));
    setFixedSize(size);
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_sections && event->type() == QEvent::LayoutRequest)
        fitTo(this);
    // Passed on, so that the sections' own layout still handles the request.
    return QWidget::eventFilter(watched, event);
}

void SettingsWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_store.pause();
}
