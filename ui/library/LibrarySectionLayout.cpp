/*
 * Lays out one section's number, title, clock and script as text objects ready to paint, and
 * guesses the heights of sections not laid out yet. The constructor measures the texts at a fixed
 * width, and draw() paints those same objects with the same paddings and gaps, so a change to one
 * must be made in the other. The header never changes once built and can be shared by successive
 * layouts of a row, while the script is laid out each time. For the guesses, paragraphs() collects
 * text lengths once and estimates() turns them into heights for a given width and set of fonts.
 */
#include "ui/library/LibrarySectionLayout.h"

#include "core/ClockText.h"
#include "ui/widgets/TextWrap.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QIcon>
#include <QPainter>
#include <QStaticText>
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
    // Without the cache most of the result is dropped at endLayout() and has to be worked out
    // again when the text is drawn.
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
    // With the widest digit 9 wide and a colon 4 wide, "1:05" takes 3 * 9 + 4 = 31, and so does
    // any other time of that form.
    const qreal cell = digitCell(metrics);
    qreal width = 0;
    for (const QChar c : clock)
        width += c.isDigit() ? cell : metrics.horizontalAdvance(c);
    return width;
}

// A row 300 wide leaves 300 - 36 = 264 for its texts. One narrower than its two paddings gives 1,
// so that lines and divisions never get a width of zero or less.
int contentWidthOf(int width) {
    return std::max(1, width - 2 * LibrarySectionLayout::padding);
}

} // namespace

// The number, the title and the clock, laid out.
struct LibrarySectionLayout::Header {
    Header(const Cue& cue, qsizetype index, const Fonts& fonts, int contentWidth)
        : titleText(cue.title), number(numberText(index)), clock(clockText(cue.seconds)), font(fonts.header),
          titleFont(fonts.title), contentWidth(contentWidth) {
        const QFontMetricsF metrics(fonts.header);
        // The :: is needed, because inside Header the plain name means the member.
        clockWidth = ::clockWidth(clock, metrics);
        numberWidth = metrics.horizontalAdvance(number);
        // The title wraps in what the number, the clock and a gap beside each of them leave: of
        // 264, a number 18 wide and a clock 31 wide leave 264 - 18 - 16 - 31 = 199.
        const qreal titleWidth = contentWidth - numberWidth - headerGap * 2 - clockWidth;
        title = wrapped(cue.title, fonts.title, std::max<qreal>(1, titleWidth), 0);
        height = std::max(heightOf(*title), int(std::ceil(metrics.height())));
        // Laid out once, not again on every paint; each digit centred in a cell as wide as the widest.
        numberGlyphs = prepared(number, fonts.header);
        const qreal cell = digitCell(metrics);
        qreal x = 0;
        for (const QChar c : clock) {
            const qreal advance = metrics.horizontalAdvance(c);
            const qreal width = c.isDigit() ? cell : advance;
            // A digit 5 wide in a cell 9 wide is moved in by 2; other characters fill their own
            // width and are not moved.
            clockGlyphs.append({x + (width - advance) / 2, prepared(QString(c), fonts.header)});
            x += width;
        }
    }
    static QStaticText prepared(const QString& text, const QFont& font) {
        QStaticText prepared(text);
        prepared.setTextFormat(Qt::PlainText);
        prepared.setPerformanceHint(QStaticText::AggressiveCaching);
        // Prepared with the font that draw() sets on the painter; painting with another one would
        // lay the text out again.
        prepared.prepare(QTransform(), font);
        return prepared;
    }
    // Compares what the header displays: two durations with the same clock text count as equal.
    // Everything the constructor uses must be compared here, or a row could keep an outdated
    // header.
    bool shows(const Cue& cue, qsizetype index, const Fonts& fonts, int width) const {
        return width == contentWidth && cue.title == titleText && clock == clockText(cue.seconds) &&
               number == numberText(index) && font == fonts.header && titleFont == fonts.title;
    }

    QString titleText;
    QString number;
    QString clock;
    QFont font;
    QFont titleFont;
    int contentWidth;
    qreal clockWidth = 0;
    qreal numberWidth = 0;
    std::unique_ptr<QTextLayout> title;
    int height = 0;
    QStaticText numberGlyphs;
    QList<std::pair<qreal, QStaticText>> clockGlyphs; // each character at its offset from the clock's start
};

LibrarySectionLayout::LibrarySectionLayout(const Cue& cue, qsizetype index, const Fonts& fonts, int width,
                                           const LibrarySectionLayout* previous)
    : m_fonts(fonts), m_contentWidth(contentWidthOf(width)) {
    // Sharing the pointer keeps the header alive by itself, so `previous` has to exist only during
    // this call.
    if (previous && previous->m_header->shows(cue, index, fonts, m_contentWidth))
        m_header = previous->m_header;
    else
        m_header = std::make_shared<const Header>(cue, index, fonts, m_contentWidth);
    m_script = wrapped(shownScript(cue), fonts.script, m_contentWidth, lineSpacing);
    // The same steps as in draw(): a header 20 high and a script 72 high give 18 + 20 + 10 + 72 +
    // 18 = 138.
    m_height = padding + m_header->height + spacing + heightOf(*m_script) + padding;
}

// Exactly the distance by which draw() moves the script text down to make room for the label.
int LibrarySectionLayout::currentExtra(const Fonts& fonts) {
    return int(std::ceil(QFontMetricsF(fonts.label).height())) + spacing;
}

// The loop also runs with start at the end of the text, so a closing line break yields a last,
// empty paragraph: "ab" and a break give lengths 2 and 0. The ends run on from section to section:
// one with paragraphs "ab" and "cd" followed by one with "x" gives lengths 2, 2, 1 and ends 2, 3.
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
    // How many average characters fit on a line: 264 at 8 each is 33, so a paragraph of 70
    // characters counts as three lines. An empty paragraph still counts as one.
    const qreal perLine = std::max<qreal>(1, contentWidthOf(width) / script.averageCharWidth());
    const qreal line = script.height() + lineSpacing;
    // Each line is counted with the spacing below it, but the last line has none, so one spacing
    // is taken off here.
    const int fixed =
        2 * padding + int(std::ceil(QFontMetricsF(fonts.header).height())) + spacing - lineSpacing;
    QList<int> heights;
    heights.reserve(paragraphs.ends.size());
    // Not reset for each section, because the ends are positions in the one list of all lengths.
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

// Padded to two digits but never cut: index 0 gives "01", 11 gives "12" and 99 gives "100".
QString LibrarySectionLayout::numberText(qsizetype index) {
    return QString::number(index + 1).rightJustified(2, u'0');
}

void LibrarySectionLayout::draw(QPainter& painter, QPointF origin, const QIcon* currentSymbol,
                                const QRectF& clip) const {
    const QPointF content = origin + QPointF(padding, padding);
    const QFontMetricsF header(m_fonts.header);
    const QTextLayout& title = *m_header->title;
    // The number, the title's first line and the clock share one baseline.
    const qreal titleAscent = title.lineCount() ? title.lineAt(0).ascent() : header.ascent();
    // The larger ascent decides, so neither font rises into the padding: with ascents of 16 for
    // the title and 14 for the header font, the baseline lies 16 down and the number starts 2
    // lower than the title.
    const qreal baseline = content.y() + std::max(titleAscent, header.ascent());
    painter.setFont(m_fonts.header);
    // Static texts are placed by their top.
    const qreal top = baseline - header.ascent();
    painter.drawStaticText(QPointF(content.x(), top), m_header->numberGlyphs);
    const qreal titleX = content.x() + m_header->numberWidth + headerGap;
    title.draw(&painter, QPointF(titleX, baseline - titleAscent), {}, clip);
    const qreal clockX = content.x() + m_contentWidth - m_header->clockWidth;
    for (const auto& [x, glyph] : m_header->clockGlyphs)
        painter.drawStaticText(QPointF(clockX + x, top), glyph);

    qreal y = content.y() + m_header->height + spacing;
    // A symbol must be passed exactly when the row has been given currentExtra() more height;
    // otherwise the script text would run past the row's end or leave a gap there.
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
