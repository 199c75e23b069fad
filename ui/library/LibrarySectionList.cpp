/*
 * Shows the selected recording's sections in reusable row widgets, with a full text layout only
 * for rows that get measured or bound. Store changes arrive in followStore(), which reloads the
 * sections if they changed, marks the current row and scrolls to it; a click goes back to the
 * store through jump(). Row heights start as estimates, and measureRow() finds the real one,
 * leaving its layout in m_measured for bindRow() to take, so that a row is not laid out twice.
 * Estimates and layouts hold for one width and one set of fonts, so a change of either has to go
 * through reestimate().
 */
#include "ui/library/LibrarySectionList.h"

#include "library/Store.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Preferences.h"
#include "platform/Typography.h"
#include "ui/library/LibrarySectionRow.h"
#include "ui/widgets/UnavailableContent.h"

#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int rowSpacing = 12;
constexpr int listInset = 18;
constexpr int scrollStep = 20;
constexpr int scrollDuration = 250;
// Aiming twice or three times finds the rows in view; the bound is for rows whose estimates were far off.
constexpr int maxCentringPasses = 8;

} // namespace

LibrarySectionList::LibrarySectionList(Store& store, Preferences& preferences,
                                       AccessibilitySettings& accessibility, QWidget* parent)
    : RecyclingList(rowSpacing, listInset, scrollStep, parent), m_store(store), m_preferences(preferences),
      m_accessibility(accessibility), m_scroll(new QPropertyAnimation(verticalScrollBar(), "value", this)),
      m_empty(new UnavailableContent(tr("No scripts"), u"doc.text"_s,
                                     tr("Create a script or import Markdown to begin."), accessibility,
                                     viewport())) {
    m_scroll->setDuration(scrollDuration);
    m_scroll->setEasingCurve(QEasingCurve::InOutQuad);
    m_empty->hide();
    // The fonts have to be set before followStore(), which estimates the row heights at once.
    updateFonts();
    followStore();
    connect(&preferences, &Preferences::scriptTextSizeChanged, this, [this] {
        // Only the script's font: a new font for the others would be looked up again.
        m_fonts.script.setPointSizeF(m_preferences.scriptTextSize());
        // Straight to the current row: laying out where the list was first would measure rows twice.
        if (m_current >= 0 && isVisible()) {
            reestimate();
            centreCurrent(false);
        } else {
            remeasure();
        }
    });
}

void LibrarySectionList::followStore() {
    const auto follow = [this] {
        const Recording* recording = m_store.recording();
        const QList<Cue> cues = recording ? recording->cues : QList<Cue>();
        // Copies of a QList share their data until one is written to, so the same address and size
        // mean an unchanged list, without comparing any texts. The copy in m_cues keeps the data
        // alive, so its address cannot be taken by another list meanwhile.
        if (cues.size() != m_cues.size() || cues.constData() != m_cues.constData())
            reload(cues);
        const Cue* cue = m_store.cue();
        const qsizetype current = cue ? m_store.index() : -1;
        if (current != m_current) {
            m_current = current;
            heights().setCurrent(current, m_currentExtra);
            for (LibrarySectionRow* row : boundRows())
                row->setCurrent(row->index() == current);
            updateScrollRange();
            layoutRows();
        }
        // Compared by id because the index can stay the same while the section changes, as when
        // another script is chosen and both are at their first section.
        const std::optional<QUuid> id = cue ? std::optional(cue->id) : std::nullopt;
        if (id != m_currentId) {
            m_currentId = id;
            centreCurrent(!m_accessibility.reduceMotion());
        }
    };
    // One change may raise several of these signals. Each step in `follow` first compares with
    // what the list already holds, so the repeats do nothing.
    for (const auto signal : {&Store::recordingsChanged, &Store::selectedChanged, &Store::indexChanged})
        connect(&m_store, signal, this, follow);
    follow();
}

void LibrarySectionList::reload(const QList<Cue>& cues) {
    // A scroll on its way aims at a place among the old rows.
    m_scroll->stop();
    m_cues = cues;
    m_paragraphs = LibrarySectionLayout::paragraphs(cues);
    // Forgetting the current row makes followStore() see the new one as a change, so it is marked
    // and given the label's height again.
    m_current = -1;
    heights().setCurrent(-1, 0);
    setValueQuietly(0);
    remeasure();
}

void LibrarySectionList::updateFonts() {
    m_fonts.header = Typography::font(TextStyle::Callout);
    m_fonts.title = m_fonts.header;
    m_fonts.title.setWeight(QFont::DemiBold);
    m_fonts.label = Typography::font(TextStyle::Caption);
    m_fonts.label.setWeight(QFont::DemiBold);
    m_fonts.script = QGuiApplication::font();
    m_fonts.script.setPointSizeF(m_preferences.scriptTextSize());
    // Depends on the label's font only, which is why a new script text size does not have to
    // update it.
    m_currentExtra = LibrarySectionLayout::currentExtra(m_fonts);
}

// Every row is estimated again at the present width and fonts; the first row in view stays where it was.
void LibrarySectionList::reestimate() {
    m_measuredWidth = viewport()->width();
    // These layouts were made for the old width or fonts, and bindRow() would hand them to rows as
    // they are.
    m_measured.clear();
    heights().setCurrent(m_current, m_currentExtra);
    resetRows(LibrarySectionLayout::estimates(m_paragraphs, m_fonts, m_measuredWidth));
    placeEmptyState();
}

void LibrarySectionList::remeasure() {
    reestimate();
    layoutRows();
}

// Returns the scroll bar value that puts the row's middle at the list's middle. In a list 400 high
// with an inset of 18, a row at 1000 that is 100 high gives 18 + 1000 + 50 - 200 = 868, so it is
// seen from 150 to 250. A row higher than 364 is placed with its start one inset below the top
// edge. Rows near either end cannot be centred and stop at the limits of the scroll range.
int LibrarySectionList::centredValue(qsizetype index) {
    const int height = viewport()->height();
    // A row taller than the list shows from its start, so that its title is in view.
    const auto target = [&] {
        const int rowHeight = heights().height(index);
        const int top = rowHeight > height - 2 * inset()
                            ? heights().top(index)
                            : inset() + heights().top(index) + rowHeight / 2 - height / 2;
        return std::clamp(top, 0, verticalScrollBar()->maximum());
    };
    // Measured, the rows that will be in view move the row: aim again until none of them was estimated.
    measure(index);
    for (int pass = 0; pass < maxCentringPasses; ++pass) {
        // target() is limited by the scroll bar's maximum, which depends on the heights just
        // measured, so the range is brought up to date first.
        updateScrollRange();
        if (!measureView(target()))
            break;
    }
    updateScrollRange();
    return target();
}

void LibrarySectionList::centreCurrent(bool animated) {
    // Hidden, the list has no size to centre in; it centres the row when shown.
    if (m_current < 0 || !isVisible())
        return;
    m_scroll->stop();
    const int target = centredValue(m_current);
    if (animated && target != verticalScrollBar()->value()) {
        m_scroll->setStartValue(verticalScrollBar()->value());
        m_scroll->setEndValue(target);
        m_scroll->start();
        return;
    }
    verticalScrollBar()->setValue(target);
    // Setting the scroll bar to the value it already has signals nothing, so the rows are laid out
    // explicitly.
    layoutRows();
}

void LibrarySectionList::setRowsEnabled(bool enabled) {
    // Kept for rows bound later, which get it in bindRow().
    m_rowsEnabled = enabled;
    for (LibrarySectionRow* row : boundRows())
        row->setEnabled(enabled);
}

void LibrarySectionList::setEmptyStateVisible(bool visible) {
    m_empty->setVisible(visible);
    placeEmptyState();
}

// The cast relies on createRow() making nothing but LibrarySectionRow widgets.
QList<LibrarySectionRow*> LibrarySectionList::boundRows() const {
    QList<LibrarySectionRow*> rows;
    for (QWidget* widget : boundWidgets())
        rows.append(static_cast<LibrarySectionRow*>(widget));
    return rows;
}

QWidget* LibrarySectionList::createRow() {
    auto* row = new LibrarySectionRow(m_accessibility, viewport());
    // The index is read at the time of the click, because the same widget shows different sections
    // over its life; it is negative while the row shows none.
    connect(row, &LibrarySectionRow::clicked, this, [this, row] {
        if (row->index() >= 0)
            m_store.jump(int(row->index()));
    });
    return row;
}

void LibrarySectionList::bindRow(QWidget* widget, qsizetype index) {
    auto* row = static_cast<LibrarySectionRow*>(widget);
    // take() moves the layout out of m_measured, leaving the row to hold it. A row that was not
    // measured beforehand finds nothing there and gets its layout now.
    std::shared_ptr<LibrarySectionLayout> layout = m_measured.take(index);
    if (!layout)
        layout = std::make_shared<LibrarySectionLayout>(m_cues[index], index, m_fonts, m_measuredWidth);
    row->bind(index, m_cues[index], std::move(layout), index == m_current);
    row->setEnabled(m_rowsEnabled);
}

void LibrarySectionList::unbindRow(QWidget* row) {
    static_cast<LibrarySectionRow*>(row)->unbind();
}

int LibrarySectionList::measureRow(qsizetype index) {
    // The row's present widget, if any, lends its header to the new layout.
    const LibrarySectionLayout* shown = nullptr;
    // If the widget still shows an older text, nothing wrong is carried over: the new layout takes
    // the header only when it would look the same.
    for (const LibrarySectionRow* row : boundRows())
        if (row->index() == index)
            shown = row->layout();
    auto layout =
        std::make_shared<LibrarySectionLayout>(m_cues[index], index, m_fonts, m_measuredWidth, shown);
    const int height = layout->height();
    m_measured.insert(index, std::move(layout));
    return height;
}

void LibrarySectionList::rowsBound(const QList<QWidget*>&) {
    // Bound rows have taken their layouts by now. What is left belongs to rows measured but not
    // bound, and would otherwise pile up as the list is scrolled.
    m_measured.clear();
}

// A centring scroll on its way aims at where the current row now lies.
void LibrarySectionList::rowsMeasured() {
    if (m_scroll->state() == QAbstractAnimation::Running)
        m_scroll->setEndValue(centredValue(m_current));
}

void LibrarySectionList::resizeEvent(QResizeEvent* event) {
    // A new width changes how every text wraps, so RecyclingList's handling is passed over and
    // remeasure() does the layout. If only the height changed, the measured heights still hold.
    if (viewport()->width() != m_measuredWidth) {
        QAbstractScrollArea::resizeEvent(event);
        remeasure();
    } else {
        RecyclingList::resizeEvent(event);
    }
    placeEmptyState();
}

void LibrarySectionList::showEvent(QShowEvent* event) {
    RecyclingList::showEvent(event);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored; the scroll position is then left as it was.
    if (!event->spontaneous())
        centreCurrent(false);
}

void LibrarySectionList::changeEvent(QEvent* event) {
    RecyclingList::changeEvent(event);
    if (event->type() == QEvent::ApplicationFontChange) {
        updateFonts();
        remeasure();
    }
}

// Up and Down on a row move the focus to its neighbour. The key is consumed even at the first and
// last row, where moveFocus() does nothing, so it never scrolls the list as well.
bool LibrarySectionList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* row = qobject_cast<LibrarySectionRow*>(watched);
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (row && row->index() >= 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            moveFocus(row, key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return RecyclingList::eventFilter(watched, event);
}

void LibrarySectionList::moveFocus(const LibrarySectionRow* from, int step) {
    const qsizetype target = from->index() + step;
    if (target < 0 || target >= m_cues.size())
        return;
    // The target row may have no widget yet, so it is scrolled to and laid out before it is looked
    // up. Its index was worked out beforehand because this can give `from` another section.
    scrollToRow(target);
    layoutRows();
    for (LibrarySectionRow* row : boundRows())
        if (row->index() == target)
            row->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// No layout manages the message, so it has to be placed again after each change of the list's
// width.
void LibrarySectionList::placeEmptyState() {
    if (m_empty->isVisible())
        m_empty->setGeometry(0, inset(), viewport()->width(), m_empty->sizeHint().height());
}
