/*
 * Shows a long column of rows through a small pool of widgets. Scrolling, resizing and showing
 * lead to layoutRows(), which measures rows until no estimate is left in view and then has
 * bindRows() match the pool's slots to the rows needed. Positions come from m_heights: a row's y
 * in the viewport is the inset plus its top minus the scroll value. m_layingOut keeps scroll
 * changes made during a layout from starting another.
 */
#include "ui/widgets/RecyclingList.h"

#include <QFocusEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int scrollBarGap = 8;

} // namespace

RecyclingList::RecyclingList(int rowSpacing, int inset, int scrollStep, QWidget* parent)
    : QAbstractScrollArea(parent), m_heights(rowSpacing), m_inset(inset) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    // A bar that is always there keeps the viewport's width, and so the rows' width, independent
    // of the content's height.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, scrollBarGap, 0);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(scrollStep);
}

QSize RecyclingList::sizeHint() const {
    return {480, 360};
}

QRect RecyclingList::rowRect(qsizetype index) const {
    return {0, m_inset + m_heights.top(index) - verticalScrollBar()->value(), viewport()->width(),
            m_heights.height(index)};
}

void RecyclingList::scrollToRow(qsizetype index) {
    // An estimated height could misjudge whether the row fits, so it is made exact before the
    // rectangle is read.
    measure(index);
    const QRect rect = rowRect(index);
    QScrollBar* bar = verticalScrollBar();
    if (rect.top() < 0 || rect.height() > viewport()->height())
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() > viewport()->height())
        bar->setValue(bar->value() + rect.bottom() - viewport()->height());
}

QList<qsizetype> RecyclingList::keptRows(qsizetype) const {
    return {};
}

void RecyclingList::rowsBound(const QList<QWidget*>&) {}

void RecyclingList::rowsMeasured() {}

void RecyclingList::resetRows(QList<int> heights, bool measured) {
    const int value = verticalScrollBar()->value();
    const qsizetype anchor = m_heights.rowAt(value - m_inset);
    // The anchor is kept by index. With value 130, inset 10 and its top at 100 the offset is 20;
    // if its new top is 140, the value becomes 170.
    const int offset = anchor >= 0 ? value - m_inset - m_heights.top(anchor) : 0;
    m_heights.reset(std::move(heights), measured);
    for (Slot& slot : m_slots)
        slot.stale = true;
    // The range comes before the value, because the scroll bar clamps a value to its current
    // range.
    updateScrollRange();
    if (anchor >= 0 && anchor < m_heights.count())
        setValueQuietly(m_inset + m_heights.top(anchor) + offset);
}

void RecyclingList::measure(qsizetype index) {
    if (!m_heights.isMeasured(index))
        m_heights.setMeasured(index, measureRow(index));
}

bool RecyclingList::measureView(int value) {
    const qsizetype count = m_heights.count();
    if (count == 0)
        return false;
    bool changed = false;
    // Tops are read again after each measurement, so rows that move up into view are measured in
    // the same pass: in a view of 300, three rows estimated at 100 but measured at 50 let three
    // more in.
    for (qsizetype row = m_heights.rowAt(value - m_inset); row < count; ++row) {
        if (!m_heights.isMeasured(row)) {
            measure(row);
            changed = true;
        }
        if (m_inset + m_heights.top(row) + m_heights.height(row) - value >= viewport()->height())
            break;
    }
    return changed;
}

// The first row in view that was measured before, else the first row in view.
qsizetype RecyclingList::anchorRow(int value) const {
    const qsizetype first = m_heights.rowAt(value - m_inset);
    for (qsizetype row = first; row >= 0 && row < m_heights.count(); ++row) {
        if (m_heights.isMeasured(row))
            return row;
        if (m_inset + m_heights.top(row) + m_heights.height(row) - value >= viewport()->height())
            break;
    }
    return first;
}

void RecyclingList::layoutRows() {
    // Setting the range or value can call scrollContentsBy(), which leads back here.
    if (m_layingOut || !isVisible())
        return;
    m_layingOut = true;
    const qsizetype count = m_heights.count();
    // Putting the anchor back can bring other estimated rows into view, so this repeats until a
    // pass measures nothing. The count is read once, so rowsMeasured() must not change the number
    // of rows.
    for (bool changed = count > 0; changed;) {
        // Rows coming into view above a row already shown must not push it: it stays where it is.
        const int value = verticalScrollBar()->value();
        const qsizetype anchor = anchorRow(value);
        // Negative when the anchor starts below the view's top: at value 500 with inset 0 and a
        // top of 540 it is -40. If rows above grow by 30, the top is 570, the value becomes 530
        // and the anchor still lies 40 below the view's top.
        const int offset = value - m_inset - m_heights.top(anchor);
        changed = measureView(value);
        if (changed) {
            updateScrollRange();
            setValueQuietly(m_inset + m_heights.top(anchor) + offset);
            rowsMeasured();
        }
    }
    const int value = verticalScrollBar()->value();
    // In an empty list this is -1, so bindRows() gets no rows in view and releases the slots.
    const qsizetype first = m_heights.rowAt(value - m_inset);
    qsizetype last = first;
    while (last >= 0 && last + 1 < count &&
           m_inset + m_heights.top(last) + m_heights.height(last) - value < viewport()->height())
        ++last;
    bindRows(first, last);
    m_layingOut = false;
}

void RecyclingList::bindRows(qsizetype first, qsizetype last) {
    const qsizetype count = m_heights.count();
    QList<qsizetype> needed;
    for (qsizetype index = std::max<qsizetype>(first, 0); index <= last && index < count; ++index)
        needed.append(index);
    // A focused row stays, wherever it has scrolled to, so that focus is not lost.
    const qsizetype focused = focusedRow();
    needed.append(focused);
    needed.append(keptRows(focused));
    // Drops the -1 that stands for no focus and rows beyond the end; sorting and removing
    // duplicates then allow the binary search and give each row one widget.
    needed.removeIf([count](qsizetype index) { return index < 0 || index >= count; });
    std::sort(needed.begin(), needed.end());
    needed.erase(std::unique(needed.begin(), needed.end()), needed.end());

    // The pool must be full before pointers to its slots are taken below, since appending can move
    // the slots. It never shrinks.
    while (m_slots.size() < needed.size())
        m_slots.append({newWidget(), -1, false});
    QList<Slot*> kept(needed.size(), nullptr);
    QList<Slot*> spare;
    // Slots that already show a needed row keep it. Going from rows 3 to 7 to rows 4 to 8 with
    // five slots, four stay and the slot of row 3 takes row 8.
    for (Slot& slot : m_slots) {
        const auto found = std::lower_bound(needed.cbegin(), needed.cend(), slot.index);
        if (slot.index >= 0 && found != needed.cend() && *found == slot.index &&
            !kept[found - needed.cbegin()])
            kept[found - needed.cbegin()] = &slot;
        else
            spare.append(&slot);
    }
    for (qsizetype i = 0; i < needed.size(); ++i) {
        Slot*& slot = kept[i];
        if (!slot) {
            // There is a spare for each gap, as the pool has at least as many slots as rows
            // needed. The widget comes here without unbindRow(), so bindRow() must replace
            // whatever the former row left in it.
            slot = spare.takeFirst();
            slot->index = needed[i];
            slot->stale = true;
        }
        if (slot->stale) {
            bindRow(slot->widget, slot->index);
            slot->stale = false;
        }
        slot->widget->setGeometry(rowRect(slot->index));
    }
    for (Slot* slot : std::as_const(spare)) {
        if (slot->index >= 0) {
            slot->index = -1;
            unbindRow(slot->widget);
        }
    }
    QList<QWidget*> ordered;
    for (const Slot* slot : std::as_const(kept))
        ordered.append(slot->widget);
    rowsBound(ordered);
}

qsizetype RecyclingList::focusedRow() const {
    // The window remembers its focus widget even while another window is active, so the row
    // survives that too.
    for (const QWidget* widget = window()->focusWidget(); widget && widget != viewport();
         widget = widget->parentWidget())
        if (const qsizetype index = indexOf(widget); index >= 0)
            return index;
    return -1;
}

QWidget* RecyclingList::newWidget() {
    QWidget* row = createRow();
    // Nothing in this class shows the row again; that is left to the subclass.
    row->hide();
    row->installEventFilter(this);
    // Only children that exist now are watched; focus on one added later would not scroll its row
    // into view.
    for (QWidget* child : row->findChildren<QWidget*>())
        child->installEventFilter(this);
    return row;
}

void RecyclingList::updateScrollRange() {
    // Rows totalling 990 with an inset of 10 make 1010; in a viewport of 300 the range is 0 to
    // 710.
    const int content = m_heights.count() == 0 ? 0 : 2 * m_inset + m_heights.total();
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(height);
    bar->setRange(0, std::max(0, content - height));
}

void RecyclingList::setValueQuietly(int value) {
    // layoutRows() calls this with the flag already set, so the former state is restored rather
    // than cleared.
    const bool laying = m_layingOut;
    m_layingOut = true;
    verticalScrollBar()->setValue(value);
    m_layingOut = laying;
}

QList<QWidget*> RecyclingList::boundWidgets() const {
    QList<const Slot*> bound;
    for (const Slot& slot : m_slots)
        if (slot.index >= 0)
            bound.append(&slot);
    // Slots lie in pool order, which reuse has mixed, not in row order.
    std::sort(bound.begin(), bound.end(), [](const Slot* a, const Slot* b) { return a->index < b->index; });
    QList<QWidget*> widgets;
    for (const Slot* slot : std::as_const(bound))
        widgets.append(slot->widget);
    return widgets;
}

qsizetype RecyclingList::indexOf(const QWidget* row) const {
    for (const Slot& slot : m_slots)
        if (slot.widget == row)
            return slot.index;
    return -1;
}

void RecyclingList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    layoutRows();
}

void RecyclingList::scrollContentsBy(int, int) {
    // Rows move by getting new geometry from the scroll value, so the distances are not needed.
    layoutRows();
}

void RecyclingList::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    layoutRows();
}

bool RecyclingList::eventFilter(QObject* watched, QEvent* event) {
    // Keyboard focus brings its row into view; a click must not make the list jump.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        for (auto* widget = qobject_cast<QWidget*>(watched); widget && widget != viewport();
             widget = widget->parentWidget())
            if (const qsizetype index = indexOf(widget); index >= 0) {
                scrollToRow(index);
                break;
            }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}
