#include "ui/widgets/TabularLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

TabularLabel::TabularLabel(qreal minimumScale, QWidget* parent)
    : QLabel(parent), m_minimumScale(minimumScale) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

qreal TabularLabel::cellWidth() const {
    if (m_cellWidth < 0) {
        const QFontMetricsF metrics(font());
        m_cellWidth = 0;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            m_cellWidth = std::max(m_cellWidth, metrics.horizontalAdvance(QChar(digit)));
    }
    return m_cellWidth;
}

qreal TabularLabel::advanceOf(QChar c) const {
    return c.isDigit() ? cellWidth() : QFontMetricsF(font()).horizontalAdvance(c);
}

qreal TabularLabel::naturalWidth() const {
    qreal width = 0;
    for (const QChar c : text())
        width += advanceOf(c);
    return width;
}

qreal TabularLabel::scale() const {
    const qreal natural = naturalWidth();
    const qreal height = QFontMetricsF(font()).height();
    if (natural <= 0 || height <= 0)
        return 1.0;
    const QRect area = contentsRect();
    return std::clamp(std::min(area.width() / natural, area.height() / height), m_minimumScale, 1.0);
}

qreal TabularLabel::drawnWidth() const {
    return naturalWidth() * scale();
}

QSize TabularLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    return QSize(int(std::ceil(naturalWidth())) + margins.left() + margins.right(),
                 int(std::ceil(QFontMetricsF(font()).height())) + margins.top() + margins.bottom());
}

QSize TabularLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    // The height does not follow the text, so that the layout around does not move as it changes.
    return QSize(int(std::ceil(naturalWidth() * m_minimumScale)) + margins.left() + margins.right(),
                 int(std::ceil(QFontMetricsF(font()).height() * m_minimumScale)) + margins.top() +
                     margins.bottom());
}

void TabularLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        m_cellWidth = -1;
    QLabel::changeEvent(event);
}

QColor TabularLabel::textColour() const {
    return palette().color(foregroundRole());
}

void TabularLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(textColour());
    const QRectF area = contentsRect();
    const QFontMetricsF metrics(font());
    const qreal factor = scale();
    const qreal width = naturalWidth();
    qreal left = area.left();
    if (alignment() & Qt::AlignRight)
        left = area.right() - width * factor;
    else if (alignment() & Qt::AlignHCenter)
        left = area.center().x() - width * factor / 2;
    const qreal top = area.center().y() - metrics.height() * factor / 2;
    // Draw at full size and scale, so that every value shrinks alike.
    painter.translate(left, top);
    painter.scale(factor, factor);
    qreal x = 0;
    for (const QChar c : text()) {
        const qreal advance = advanceOf(c);
        const qreal glyph = metrics.horizontalAdvance(c);
        painter.drawText(QPointF(x + (advance - glyph) / 2, metrics.ascent()), QString(c));
        x += advance;
    }
}
