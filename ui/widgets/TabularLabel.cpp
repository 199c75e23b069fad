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

const TabularLabel::Cells& TabularLabel::cells() const {
    if (m_cells.width < 0) {
        const QFontMetricsF metrics(font());
        m_cells.width = 0;
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            m_cells.width = std::max(m_cells.width, metrics.horizontalAdvance(QChar(digit)));
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            m_cells.inkStart[digit - u'0'] = inkStart(metrics, QChar(digit), m_cells.width);
    }
    return m_cells;
}

qreal TabularLabel::cellWidth() const {
    return cells().width;
}

// A digit's ink sits in the middle of its cell: a narrow "1" placed by its advance would lean to one side,
// its bearings being uneven, and leave a wider gap on the other.
qreal TabularLabel::inkStart(const QFontMetricsF& metrics, QChar digit, qreal cell) {
    const QRectF ink = metrics.boundingRect(digit);
    return (cell - ink.width()) / 2 - ink.left();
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

void TabularLabel::setMirrored(bool mirrored) {
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    update();
}

void TabularLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_cells = {};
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
        qreal left = 0;
        if (c >= u'0' && c <= u'9')
            left = cells().inkStart[c.unicode() - u'0'];
        else if (c.isDigit())
            left = inkStart(metrics, c, advance);
        const QPointF at(x + left, metrics.ascent());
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
