/*
 * Paints a single line of text, aligned within the widget and optionally backed by a pill-shaped
 * badge. The setters store state and schedule a repaint only on a real change; setText also tells
 * the layout, because the preferred width follows the text. Eliding, placement and mirroring are
 * worked out afresh in paintEvent, so text() keeps the full string.
 */
#include "ui/stage/StageLine.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

StageLine::StageLine(Qt::Alignment alignment, QWidget* parent)
    : QWidget(parent), m_alignment(alignment), m_colour(palette().color(QPalette::WindowText)) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void StageLine::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void StageLine::setColours(const QColor& text, const QColor& badge) {
    if (text == m_colour && badge == m_badge)
        return;
    m_colour = text;
    m_badge = badge;
    update();
}

void StageLine::setMirrored(bool mirrored) {
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    update();
}

// Margins scale with the font: a height of 20 gives 12 at each side and 3 above and below.
QMarginsF StageLine::badgeMargins() const {
    const qreal height = QFontMetricsF(font()).height();
    return QMarginsF(height * 0.6, height * 0.15, height * 0.6, height * 0.15);
}

// Counts the badge's margins even when none is set, so setColours can add or remove one with a
// repaint alone and the layout stays still.
QSize StageLine::sizeHint() const {
    const QFontMetricsF metrics(font());
    const QMarginsF margins = badgeMargins();
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text) + margins.left() + margins.right())),
                 int(std::ceil(metrics.height() + margins.top() + margins.bottom())));
}

QSize StageLine::minimumSizeHint() const {
    return QSize(0, sizeHint().height());
}

void StageLine::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        updateGeometry();
    QWidget::changeEvent(event);
}

void StageLine::paintEvent(QPaintEvent*) {
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    // Maps x to width - x, so the reflection stays inside the widget.
    if (m_mirrored)
        painter.setTransform(QTransform::fromScale(-1, 1).translate(-width(), 0));
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(font());
    const QMarginsF margins = m_badge.isValid() ? badgeMargins() : QMarginsF();
    const qreal room = width() - margins.left() - margins.right();
    const QString shown = metrics.elidedText(m_text, Qt::ElideRight, room);
    // Capped so that the box never grows wider than the widget, even where the ellipsis alone
    // would not fit.
    const qreal textWidth = std::min(metrics.horizontalAdvance(shown), room);
    const qreal boxWidth = textWidth + margins.left() + margins.right();
    qreal left = 0;
    // Mirrored, the whole line is reflected, so a line meant for the left edge lands on the right.
    if (m_alignment & Qt::AlignRight)
        left = width() - boxWidth;
    else if (m_alignment & Qt::AlignHCenter)
        left = (width() - boxWidth) / 2;
    const QRectF box(left, 0, boxWidth, height());
    if (m_badge.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_badge);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    painter.setPen(m_colour);
    painter.setFont(font());
    // The box already carries the alignment; AlignAbsolute keeps a right-to-left layout from
    // flipping the text within it.
    painter.drawText(box.marginsRemoved(margins),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::AlignAbsolute | Qt::TextSingleLine, shown);
}
