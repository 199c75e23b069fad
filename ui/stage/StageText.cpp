#include "ui/stage/StageText.h"

#include "platform/Colors.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QTextLine>
#include <algorithm>
#include <cmath>

namespace {

// Lines sit a little apart, as a prompter's do, so that the eye finds the next one.
constexpr qreal leading = 1.25;
// Lines already passed dim to this opacity; what comes stays bright.
constexpr double passedOpacity = 0.45;
constexpr double bandOpacity = 0.09;
// Lines below the view drawn with those in it: more than the one that enters before the next passes.
constexpr int linesAhead = 2;

} // namespace

StageText::StageText(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void StageText::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    reflow();
}

void StageText::setGuide(std::optional<double> height) {
    if (height == m_guide)
        return;
    m_guide = height;
    reflow();
}

void StageText::setReading(double reading) {
    m_reading = std::clamp(reading, 0.0, 1.0);
    showOffset();
}

void StageText::setMirrored(bool mirrored) {
    if (mirrored == m_mirrored)
        return;
    m_mirrored = mirrored;
    m_inView = {};
    update();
}

qreal StageText::lineHeight() const {
    return QFontMetricsF(font()).lineSpacing() * leading;
}

int StageText::lineCount() const {
    return m_layout ? m_layout->lineCount() : 0;
}

void StageText::reflow() {
    // A line break of the script is a line break here; the text is never markup.
    QString flowing = m_text;
    flowing.replace(u'\n', QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(flowing, font());
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout->setTextOption(option);
    m_layout->beginLayout();
    qreal y = (lineHeight() - QFontMetricsF(font()).lineSpacing()) / 2;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width() - indent());
        line.setPosition(QPointF(0, y));
        y += lineHeight();
    }
    m_layout->endLayout();
    m_height = m_layout->lineCount() * lineHeight();
    // The text travels from its first line in the band to its last.
    const int steps = m_guide && m_layout->lineCount() > 1
                          ? int(std::lround((m_height - lineHeight()) * devicePixelRatioF()))
                          : 0;
    if (steps != m_steps) {
        m_steps = steps;
        Q_EMIT stepsChanged();
    }
    m_offset = -1;
    m_inView = {};
    showOffset();
    update();
}

void StageText::showOffset() {
    const int offset = int(std::floor(m_reading * m_steps));
    if (offset == m_offset)
        return;
    m_offset = offset;
    update();
}

std::optional<qreal> StageText::bandTop() const {
    if (!m_guide || m_text.isEmpty())
        return std::nullopt;
    const qreal top =
        std::clamp(*m_guide * height() - lineHeight() / 2, 0.0, std::max(0.0, height() - lineHeight()));
    // On a whole device pixel, as the text's top is then too: the lines in view are copied, not drawn.
    const qreal ratio = devicePixelRatioF();
    return std::round(top * ratio) / ratio;
}

qreal StageText::indent() const {
    return m_guide ? lineHeight() / 4 : 0;
}

qreal StageText::textTop() const {
    const std::optional<qreal> band = bandTop();
    return band ? *band - m_offset / devicePixelRatioF() : 0;
}

std::optional<int> StageText::lineAtGuide() const {
    const std::optional<qreal> band = bandTop();
    if (!band || lineCount() == 0)
        return std::nullopt;
    const int line = int(std::floor((*band - textTop()) / lineHeight() + 0.5));
    return std::clamp(line, 0, lineCount() - 1);
}

void StageText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    reflow();
}

void StageText::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        reflow();
    else if (event->type() == QEvent::PaletteChange)
        m_inView = {};
}

void StageText::paintBand(QPainter& painter, qreal top) const {
    const QColor primary = Colors::primary(palette());
    const QRectF band(0, top, width(), lineHeight());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Colors::withOpacity(primary, bandOpacity));
    painter.drawRoundedRect(band, lineHeight() / 6, lineHeight() / 6);
    painter.setBrush(Colors::accent(palette()));
    painter.drawRect(QRectF(0, top, std::max(4.0, lineHeight() / 12), lineHeight()));
}

// Text cut by an edge fades out there, so that a cut line never reads as the end: at the bottom when it
// runs past it, and with the guide at the top too, where passed lines leave. The band never fades.
void StageText::fadeEdges(QPainter& painter, std::optional<qreal> band) const {
    const qreal shown = height();
    const qreal fade = lineHeight() / 2;
    const QColor background = palette().color(QPalette::Window);
    const auto fadeOut = [&](qreal from, qreal to) {
        QLinearGradient gradient(0, from, 0, to);
        gradient.setColorAt(0, Colors::withOpacity(background, 0));
        gradient.setColorAt(1, background);
        painter.fillRect(QRectF(0, std::min(from, to), width(), std::abs(to - from)), gradient);
    };
    if (band) {
        fadeOut(std::min(fade, *band), 0);
        fadeOut(std::max(shown - fade, *band + lineHeight()), shown);
    } else if (m_height > shown) {
        fadeOut(shown - 2 * fade, shown);
    }
}

// The lines from `first` to `last` over the background, those before `passed` dimmed, reflected when the
// view is; its top stands on a whole device pixel. The last image's memory serves again when it fits.
void StageText::drawInView(int first, int last, int passed) {
    const qreal ratio = devicePixelRatioF();
    const qreal top = std::floor(first * lineHeight() * ratio) / ratio;
    const qreal bottom = (last + 1) * lineHeight();
    const QSize size(int(std::ceil(width() * ratio)), int(std::ceil((bottom - top) * ratio)));
    QImage image = std::move(m_inView.image);
    if (image.size() != size)
        image = QImage(size, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    QPainter painter(&image);
    if (m_mirrored)
        painter.setTransform(QTransform::fromScale(-1, 1).translate(-width(), 0));
    painter.translate(0, -top);
    drawLines(painter, first, last, passed);
    painter.end();
    m_inView = {std::move(image), top, first, last, passed};
}

void StageText::drawLines(QPainter& painter, int first, int last, int passed) const {
    const QColor primary = Colors::primary(palette());
    for (int i = first; i <= last; ++i) {
        painter.setPen(i < passed ? Colors::withOpacity(primary, passedOpacity) : primary);
        m_layout->lineAt(i).draw(&painter, QPointF(indent(), 0));
    }
}

// While the text moves, each step copies the lines in view, drawn once, and draws again only what lies in
// the band: glyphs are drawn anew only when a line comes into view or passes the band.
void StageText::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QColor background = palette().color(QPalette::Window);
    if (!m_layout || m_text.isEmpty() || lineCount() == 0) {
        painter.fillRect(event->rect(), background);
        return;
    }
    const std::optional<qreal> band = bandTop();
    const qreal top = textTop();
    const qreal line = lineHeight();
    const int first = std::clamp(int(std::floor(-top / line)), 0, lineCount() - 1);
    const int last = std::clamp(int(std::floor((height() - top) / line)), first, lineCount() - 1);
    // A line is passed once its middle has risen above the band.
    const int passed = band ? std::clamp(int(std::ceil((*band - top - line / 2) / line)), 0, lineCount()) : 0;
    // Drawn a little ahead, so that one drawing serves until the next line passes the band.
    if (m_inView.image.isNull() || first < m_inView.first || last > m_inView.last ||
        passed != m_inView.passed)
        drawInView(first, std::min(last + linesAhead, lineCount() - 1), passed);
    const QRectF lines(QPointF(0, top + m_inView.top), m_inView.image.deviceIndependentSize());
    painter.fillRect(QRectF(0, 0, width(), lines.top()), background);
    painter.drawImage(lines.topLeft(), m_inView.image);
    painter.fillRect(QRectF(0, lines.bottom(), width(), height() - lines.bottom()), background);
    if (m_mirrored)
        painter.setTransform(QTransform::fromScale(-1, 1).translate(-width(), 0));
    if (band) {
        const QRectF area(0, *band, width(), line);
        painter.save();
        painter.setClipRect(area);
        painter.fillRect(area, background);
        paintBand(painter, *band);
        painter.translate(0, top);
        const int from = std::clamp(int(std::floor((*band - top) / line)), 0, lineCount() - 1);
        drawLines(painter, from, std::min(from + 1, lineCount() - 1), passed);
        painter.restore();
    }
    fadeEdges(painter, band);
}
