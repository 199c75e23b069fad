/*
 * Paints a rounded background behind a content widget, and a highlight ring while that content has
 * focus. around() puts the content in a padded layout and installs the panel as its event filter;
 * a focus change then only schedules a repaint, and paintEvent() asks the content for its focus
 * itself. A panel made by the constructor alone has no focus content and shows just the fill.
 */
#include "ui/widgets/FilledPanel.h"

#include "platform/Colors.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

FilledPanel::FilledPanel(Fill fill, qreal radius, QWidget* parent)
    : QWidget(parent), m_fill(fill), m_radius(radius) {}

FilledPanel* FilledPanel::around(QWidget* content, Fill fill, qreal radius, int padding) {
    auto* panel = new FilledPanel(fill, radius);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(content)) {
        area->setFrameShape(QFrame::NoFrame);
        area->viewport()->setAutoFillBackground(false);
        // Set as a role of its own, so it survives the palettes a scheme switch hands down.
        QPalette palette = area->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        area->setPalette(palette);
    }
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->addWidget(content);
    panel->m_focusContent = content;
    content->installEventFilter(panel);
    return panel;
}

bool FilledPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_focusContent && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void FilledPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // In a panel 100 pixels wide the shape runs from 0.5 to 99.5, so most of the ring, which
    // reaches 0.75 to each side of that line, falls inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    painter.fillPath(shape, m_fill == Fill::Quaternary ? Colors::quaternaryFill(palette())
                                                       : Colors::quinaryFill(palette()));
    if (m_focusContent && m_focusContent->hasFocus())
        painter.strokePath(shape, QPen(palette().color(QPalette::Highlight), 1.5));
}
