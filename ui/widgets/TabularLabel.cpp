#include "ui/widgets/TabularLabel.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Above this size in device pixels Qt's raster engine draws glyphs as outlines, not from its glyph cache.
constexpr qreal largestCachedGlyph = 64;

} // namespace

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
    if (natural <= 0)
        return 1.0;
    return std::clamp(contentsRect().width() / natural, m_minimumScale, 1.0);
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
    // The height stays that of the full size, so that the layout around does not move as it shrinks.
    return QSize(int(std::ceil(naturalWidth() * m_minimumScale)) + margins.left() + margins.right(),
                 sizeHint().height());
}

void TabularLabel::setMirrored(bool mirrored) {
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    update();
}

void TabularLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_cellWidth = -1;
        m_outlines.clear();
    }
    QLabel::changeEvent(event);
}

QColor TabularLabel::textColour() const {
    return palette().color(foregroundRole());
}

void TabularLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_mirrored)
        painter.setTransform(QTransform::fromScale(-1, 1).translate(-width(), 0));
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
    // Qt draws glyphs this large as their outlines, shaping the text and loading each outline again on
    // every paint; the outlines are kept instead.
    const bool outlined = QFontInfo(font()).pixelSize() * factor * devicePixelRatioF() > largestCachedGlyph;
    if (outlined) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(textColour());
    }
    qreal x = 0;
    for (const QChar c : text()) {
        const qreal advance = advanceOf(c);
        const qreal glyph = metrics.horizontalAdvance(c);
        const QPointF at(x + (advance - glyph) / 2, metrics.ascent());
        if (outlined)
            painter.drawPath(outlineOf(c).translated(at));
        else
            painter.drawText(at, QString(c));
        x += advance;
    }
}

const QPainterPath& TabularLabel::outlineOf(QChar c) const {
    auto known = m_outlines.find(c);
    if (known == m_outlines.end()) {
        QPainterPath outline;
        outline.addText(QPointF(), font(), QString(c));
        known = m_outlines.insert(c, outline);
    }
    return *known;
}
