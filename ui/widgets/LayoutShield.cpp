/*
 * Stands between a widget and the layout around it: hints come straight from the held widget,
 * whose geometry follows the shield's. Both hints are also stored, so that event() can compare
 * them on a layout request and call updateGeometry() only after a change.
 */
#include "ui/widgets/LayoutShield.h"

#include <QEvent>

LayoutShield::LayoutShield(QWidget* held, QWidget* parent)
    : QWidget(parent), m_held(held), m_hint(held->sizeHint()), m_minimumHint(held->minimumSizeHint()) {
    held->setParent(this);
    // Copied once; a later change of the held widget's policy does not reach the shield.
    setSizePolicy(held->sizePolicy());
}

QSize LayoutShield::sizeHint() const {
    return m_held->sizeHint();
}

QSize LayoutShield::minimumSizeHint() const {
    return m_held->minimumSizeHint();
}

bool LayoutShield::event(QEvent* event) {
    // Without a layout of its own, the held widget's request for a new layout arrives here.
    if (event->type() == QEvent::LayoutRequest) {
        const QSize hint = m_held->sizeHint();
        const QSize minimumHint = m_held->minimumSizeHint();
        if (hint != m_hint || minimumHint != m_minimumHint) {
            m_hint = hint;
            m_minimumHint = minimumHint;
            updateGeometry();
        }
        return true;
    }
    return QWidget::event(event);
}

void LayoutShield::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_held->setGeometry(rect());
}
