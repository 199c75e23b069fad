/*
 * Filters the events of the list, its viewport and its rows to steer keyboard focus. Rows are
 * adopted from the viewport and made click-only, so the list itself is what Tab finds; focus
 * arriving there is handed to the row that the entry callback names. Tab pressed in a row is
 * consumed here and sent along the window's focus chain to a control outside the list.
 */
#include "ui/widgets/SingleTabStop.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <utility>

namespace {

// A widget with a focus proxy is passed over, since it would hand the focus on to another widget.
bool takesTab(const QWidget* widget, const QWidget* window) {
    return widget->window() == window && widget->isVisible() && widget->isEnabled() &&
           (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
}

} // namespace

SingleTabStop::SingleTabStop(QAbstractScrollArea* list, std::function<QWidget*()> entry)
    : QObject(list), m_list(list), m_entry(std::move(entry)) {
    m_list->installEventFilter(this);
    // Rows come and go as the list scrolls; each is adopted once it is first shown.
    m_list->viewport()->installEventFilter(this);
    for (QObject* row : m_list->viewport()->children())
        adopt(row);
    updateStop();
}

// The entry callback is asked afresh each time, so this has to run whenever a row's state may have
// changed its answer.
void SingleTabStop::updateStop() {
    m_list->setFocusPolicy(m_entry() ? Qt::TabFocus : Qt::NoFocus);
}

void SingleTabStop::adopt(QObject* row) {
    // Rows are what takes the focus there; an empty state laid over the list does not.
    auto* widget = qobject_cast<QWidget*>(row);
    if (!widget || widget->focusPolicy() == Qt::NoFocus)
        return;
    widget->setFocusPolicy(Qt::ClickFocus);
    widget->removeEventFilter(this);
    widget->installEventFilter(this);
}

bool SingleTabStop::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list->viewport()) {
        // ChildPolished comes once the child is fully built; at ChildAdded its type and focus
        // policy could not yet be relied on.
        if (event->type() == QEvent::ChildPolished)
            adopt(static_cast<QChildEvent*>(event)->child());
        return false;
    }
    if (watched == m_list) {
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (QWidget* row = m_entry())
                row->setFocus(reason);
            else
                leave(reason != Qt::BacktabFocusReason);
        }
        return false;
    }
    const QEvent::Type type = event->type();
    // A row shown, hidden, moved into or out of view, enabled or disabled.
    if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::EnabledChange)
        updateStop();
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Combinations such as Ctrl+Tab are left for others to handle.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        if (key->key() == Qt::Key_Backtab ||
            (key->key() == Qt::Key_Tab && key->modifiers() & Qt::ShiftModifier)) {
            leave(false);
            return true;
        }
        if (key->key() == Qt::Key_Tab) {
            leave(true);
            return true;
        }
    }
    return false;
}

void SingleTabStop::leave(bool forward) {
    const QWidget* window = m_list->window();
    // The walk starts from the list, not the focused row, and skips the list's descendants. Coming
    // full circle without a match leaves the focus where it was.
    for (QWidget* widget = forward ? m_list->nextInFocusChain() : m_list->previousInFocusChain();
         widget != m_list; widget = forward ? widget->nextInFocusChain() : widget->previousInFocusChain()) {
        if (!m_list->isAncestorOf(widget) && takesTab(widget, window)) {
            widget->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}
