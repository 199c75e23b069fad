#include "ui/library/LibrarySectionLayout.h"

#include "core/ClockText.h"
#include "ui/widgets/TextWrap.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Laid out on one line per paragraph of the text; QTextLayout breaks lines only at its own separator.
std::unique_ptr<QTextLayout> wrapped(const QString& text, const QFont& font, qreal width, int extraSpacing) {
    QString shown = text;
    shown.replace(u'\n', QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setWrapMode(TextWrap::modeFor(shown));
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    qreal y = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition({0, y});
        y += line.height() + extraSpacing;
    }
    layout->endLayout();
    return layout;
}

int heightOf(const QTextLayout& layout) {
    const int lines = layout.lineCount();
    if (lines == 0)
        return 0;
    const QTextLine last = layout.lineAt(lines - 1);
    return int(std::ceil(last.y() + last.height()));
}

qreal digitCell(const QFontMetricsF& metrics) {
    qreal widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

// The clock's width with every digit in a cell as wide as the widest, so that times line up and never jitter.
qreal clockWidth(const QString& clock, const QFontMetricsF& metrics) {
    const qreal cell = digitCell(metrics);
    qreal width = 0;
    for (const QChar c : clock)
        width += c.isDigit() ? cell : metrics.horizontalAdvance(c);
    return width;
}

int contentWidthOf(int width) {
    return std::max(1, width - 2 * LibrarySectionLayout::padding);
}

} // namespace

LibrarySectionLayout::LibrarySectionLayout(const Cue& cue, qsizetype index, const Fonts& fonts, int width)
    : m_fonts(fonts), m_number(numberText(index)), m_clock(clockText(cue.seconds)) {
    const QFontMetricsF header(fonts.header);
    m_contentWidth = contentWidthOf(width);
    m_clockWidth = clockWidth(m_clock, header);
    const qreal titleWidth =
        m_contentWidth - header.horizontalAdvance(m_number) - headerGap * 2 - m_clockWidth;
    m_title = wrapped(cue.title, fonts.title, std::max<qreal>(1, titleWidth), 0);
    m_script = wrapped(shownScript(cue), fonts.script, m_contentWidth, lineSpacing);
    m_headerHeight = std::max(heightOf(*m_title), int(std::ceil(header.height())));
    m_height = padding + m_headerHeight + spacing + heightOf(*m_script) + padding;
}

int LibrarySectionLayout::currentExtra(const Fonts& fonts) {
    return int(std::ceil(QFontMetricsF(fonts.label).height())) + spacing;
}

LibrarySectionLayout::Paragraphs LibrarySectionLayout::paragraphs(const QList<Cue>& cues) {
    Paragraphs all;
    all.lengths.reserve(cues.size());
    all.ends.reserve(cues.size());
    const QString empty = shownScript(Cue{});
    for (const Cue& cue : cues) {
        const QString& text = cue.script.isEmpty() ? empty : cue.script;
        for (qsizetype start = 0; start <= text.size();) {
            qsizetype end = text.indexOf(u'\n', start);
            if (end < 0)
                end = text.size();
            all.lengths.append(end - start);
            start = end + 1;
        }
        all.ends.append(all.lengths.size());
    }
    return all;
}

QList<int> LibrarySectionLayout::estimates(const Paragraphs& paragraphs, const Fonts& fonts, int width) {
    const QFontMetricsF script(fonts.script);
    const qreal perLine = std::max<qreal>(1, contentWidthOf(width) / script.averageCharWidth());
    const qreal line = script.height() + lineSpacing;
    const int fixed =
        2 * padding + int(std::ceil(QFontMetricsF(fonts.header).height())) + spacing - lineSpacing;
    QList<int> heights;
    heights.reserve(paragraphs.ends.size());
    qsizetype paragraph = 0;
    for (const qsizetype end : paragraphs.ends) {
        qsizetype lines = 0;
        for (; paragraph < end; ++paragraph)
            lines += std::max<qsizetype>(1, qsizetype(std::ceil(paragraphs.lengths[paragraph] / perLine)));
        heights.append(fixed + int(lines * line));
    }
    return heights;
}

QString LibrarySectionLayout::shownScript(const Cue& cue) {
    return cue.script.isEmpty() ? QCoreApplication::translate("LibrarySectionRow", "No script text")
                                : cue.script;
}

QString LibrarySectionLayout::numberText(qsizetype index) {
    return QString::number(index + 1).rightJustified(2, u'0');
}

void LibrarySectionLayout::draw(QPainter& painter, QPointF origin, const QIcon* currentSymbol,
                                const QRectF& clip) const {
    const QPointF content = origin + QPointF(padding, padding);
    const QFontMetricsF header(m_fonts.header);
    // The number, the title's first line and the clock share one baseline.
    const qreal titleAscent = m_title->lineCount() ? m_title->lineAt(0).ascent() : header.ascent();
    const qreal baseline = content.y() + std::max(titleAscent, header.ascent());
    painter.setFont(m_fonts.header);
    painter.drawText(QPointF(content.x(), baseline), m_number);
    const qreal titleX = content.x() + header.horizontalAdvance(m_number) + headerGap;
    m_title->draw(&painter, QPointF(titleX, baseline - titleAscent), {}, clip);
    drawClock(painter, QPointF(content.x() + m_contentWidth, baseline));

    qreal y = content.y() + m_headerHeight + spacing;
    if (currentSymbol) {
        const QFontMetricsF label(m_fonts.label);
        const int iconSize = int(std::round(label.height()));
        currentSymbol->paint(&painter, QRect(int(content.x()), int(y), iconSize, iconSize));
        painter.setFont(m_fonts.label);
        painter.drawText(QPointF(content.x() + iconSize + 4, y + label.ascent()),
                         QCoreApplication::translate("LibrarySectionRow", "Current section"));
        y += currentExtra(m_fonts);
    }
    m_script->draw(&painter, QPointF(content.x(), y), {}, clip);
}

void LibrarySectionLayout::drawClock(QPainter& painter, QPointF baselineRight) const {
    const QFontMetricsF metrics(m_fonts.header);
    const qreal cell = digitCell(metrics);
    qreal x = baselineRight.x() - m_clockWidth;
    painter.setFont(m_fonts.header);
    for (const QChar c : m_clock) {
        const qreal advance = metrics.horizontalAdvance(c);
        const qreal width = c.isDigit() ? cell : advance;
        painter.drawText(QPointF(x + (width - advance) / 2, baselineRight.y()), QString(c));
        x += width;
    }
}
