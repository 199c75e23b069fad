#include "core/CharacterSearch.h"
#include "core/MinutesSeconds.h"
#include "core/RandomUuid.h"
#include "core/ScriptFormat.h"
#include "core/ScriptLimits.h"
#include "core/TableCells.h"
#include "core/TextRules.h"

#include <QCoreApplication>
#include <algorithm>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace ScriptFormat {

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c) {
    return c.unicode() - u'0';
}

// One side of a time range: one to four ASCII digits of minutes, a colon and two-digit seconds.
std::optional<qint64> seconds(QStringView side) {
    side = TextRules::trimSpaces(side);
    const qsizetype colon = side.size() - 3;
    if (colon < 1 || colon > 4 || side[colon] != u':')
        return std::nullopt;
    qint64 minutes = 0;
    for (QChar c : side.first(colon)) {
        if (!isAsciiDigit(c))
            return std::nullopt;
        minutes = minutes * 10 + digitValue(c);
    }
    const QChar tens = side[colon + 1];
    const QChar ones = side[colon + 2];
    if (tens < u'0' || tens > u'5' || !isAsciiDigit(ones))
        return std::nullopt;
    return minutes * 60 + digitValue(tens) * 10 + digitValue(ones);
}

struct TimeRange {
    qint64 start = 0;
    qint64 end = 0;
};

bool isRangeDash(QChar c) {
    return c == u'\u2013' || c == u'\u2014' || c == u'-';
}

// "start–end" with an en dash, an em dash or a hyphen; the start must come before the end.
std::optional<TimeRange> timeRange(QStringView cell) {
    qsizetype dash = -1;
    for (qsizetype i = 0; i < cell.size(); ++i) {
        if (!isRangeDash(cell[i]))
            continue;
        if (dash >= 0)
            return std::nullopt;
        dash = i;
    }
    if (dash < 0)
        return std::nullopt;
    const auto start = seconds(cell.first(dash));
    const auto end = seconds(cell.sliced(dash + 1));
    if (!start || !end || *start >= *end)
        return std::nullopt;
    return TimeRange{*start, *end};
}

// A cell of the row under the header: an optional colon, two or more hyphens, an optional colon.
bool isSeparatorCell(QStringView cell) {
    if (cell.startsWith(u':'))
        cell = cell.sliced(1);
    if (cell.endsWith(u':'))
        cell.chop(1);
    return cell.size() >= 2 && std::all_of(cell.begin(), cell.end(), [](QChar c) { return c == u'-'; });
}

bool isSeparatorRow(const TableCells::Cells& cells) {
    return std::all_of(cells.begin(), cells.end(), isSeparatorCell);
}

struct Reference {
    QLatin1StringView text;
    char16_t meaning;
};

constexpr Reference characterReferences[] = {
    {"&#32;"_L1, u' '}, {"&#9;"_L1, u'\t'}, {"&lt;"_L1, u'<'}, {"&gt;"_L1, u'>'}, {"&amp;"_L1, u'&'}};
constexpr Reference breakTags[] = {{"<br>"_L1, u'\n'}, {"<br/>"_L1, u'\n'}, {"<br />"_L1, u'\n'}};

template <std::size_t N>
const Reference* referenceAt(QStringView text, const Reference (&references)[N]) {
    const auto* found = std::find_if(std::begin(references), std::end(references),
                                     [&](const Reference& r) { return text.startsWith(r.text); });
    return found == std::end(references) ? nullptr : found;
}

// The cell's text with character references resolved and, in a script, break tags read as line feeds.
// One pass gives the same text as the replace-all steps in turn (break tags, then &#32;, &#9;, &lt;,
// &gt;, &amp;): each pattern starts with "&" or "<" and ends at the first ";" or ">" after it, so no
// two matches overlap, and a character a step puts in could only start a match of an earlier step.
QString decodeCell(QStringView cell, bool readBreaks) {
    const char16_t tagStart = readBreaks ? u'<' : u'&';
    const auto nextSpecial = [&](qsizetype from) {
        return CharacterSearch::indexOfEither(cell, from, u'&', tagStart);
    };
    qsizetype at = nextSpecial(0);
    if (at < 0)
        return cell.toString();
    QString text;
    text.reserve(cell.size());
    qsizetype runStart = 0;
    while (at >= 0) {
        const QStringView rest = cell.sliced(at);
        const Reference* found =
            cell[at] == u'&' ? referenceAt(rest, characterReferences) : referenceAt(rest, breakTags);
        qsizetype next = at + 1;
        if (found) {
            text += cell.sliced(runStart, at - runStart);
            text += QChar(found->meaning);
            runStart = next = at + found->text.size();
        }
        at = nextSpecial(next);
    }
    text += cell.sliced(runStart);
    return text;
}

// Where the columns the reader needs sit in the header row.
struct Columns {
    qsizetype count = 0;
    qsizetype section = 0;
    qsizetype time = 0;
    qsizetype script = 0;
};

std::optional<Columns> headerColumns(const TableCells::Cells& cells) {
    qsizetype section = -1;
    qsizetype time = -1;
    qsizetype script = -1;
    qsizetype whatToShow = -1;
    const auto takeFirst = [](qsizetype& column, qsizetype i) {
        if (column < 0)
            column = i;
    };
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString name = cells[i].toString().toLower();
        if (name == u"section")
            takeFirst(section, i);
        else if (name == u"time")
            takeFirst(time, i);
        else if (name == u"script")
            takeFirst(script, i);
        else if (name == u"what to show")
            takeFirst(whatToShow, i);
    }
    if (section < 0 || time < 0 || (script < 0 && whatToShow < 0))
        return std::nullopt;
    return Columns{cells.size(), section, time, script >= 0 ? script : whatToShow};
}

std::unexpected<Error> lineFailure(qsizetype line, const QString& sentence) {
    return failure(QCoreApplication::translate("ScriptFormat", "Line %1: %2").arg(line).arg(sentence));
}

// The scan over the lines: title headings and the header row first, then the table's rows.
class TableReader {
public:
    Result<void> read(QStringView line, qsizetype number) {
        line = TextRules::trimSpacesAndBreaks(line);
        if (!m_columns && line.startsWith(u"# ")) {
            m_title = TextRules::trimSpaces(line.sliced(2)).toString();
            return {};
        }
        if (!line.contains(u'|'))
            return {};
        m_row.split(line);
        if (!m_columns) {
            m_columns = headerColumns(m_row.cells());
            return {};
        }
        return readRow(m_row.cells(), number);
    }

    Result<Recording> finish(const QString& fallbackTitle) && {
        if (m_cues.isEmpty())
            return failure(QCoreApplication::translate(
                "ScriptFormat", "No script sections found. Use a Markdown table with Section, "
                                "Time, and Script (or What to show) columns. See Script format "
                                "& prompt for an example."));
        // Identifiers are drawn once for the whole script; a row at a time costs more than the row.
        const QList<QUuid> ids = randomUuids(m_cues.size() + 1);
        for (qsizetype i = 0; i < m_cues.size(); ++i)
            m_cues[i].id = ids[i + 1];
        Recording recording{ids[0], m_title.isEmpty() ? fallbackTitle : m_title, std::move(m_cues)};
        if (auto valid = validate(recording); !valid)
            return std::unexpected(valid.error());
        return recording;
    }

private:
    Result<void> readRow(const TableCells::Cells& cells, qsizetype number) {
        if (cells.isEmpty() || isSeparatorRow(cells))
            return {};
        if (cells.size() != m_columns->count)
            return lineFailure(
                number, QCoreApplication::translate("ScriptFormat",
                                                    "Expected %n columns. Escape a pipe inside text as \\|.",
                                                    nullptr, int(m_columns->count)));
        const QStringView title = cells[m_columns->section];
        if (title.isEmpty())
            return lineFailure(
                number, QCoreApplication::translate("ScriptFormat", "Section title must not be empty."));
        const auto range = timeRange(cells[m_columns->time]);
        if (!range)
            return lineFailure(number, QCoreApplication::translate(
                                           "ScriptFormat", "Use a positive time range such as 0:00–0:10."));
        if (range->start != m_expectedStart)
            return lineFailure(
                number, QCoreApplication::translate(
                            "ScriptFormat", "Sections must be continuous; this section should start at %1.")
                            .arg(minutesSeconds(m_expectedStart)));
        m_expectedStart = range->end;
        // Rows past one more than a script may hold are checked but not kept: validation refuses the
        // script for its number of sections whatever they hold, so a 2 MB file of tiny rows need not
        // become tens of thousands of sections first.
        if (m_cues.size() > ScriptLimits::maxSections)
            return {};
        m_cues.append(Cue{QUuid(), decodeCell(title, false), range->end - range->start,
                          decodeCell(cells[m_columns->script], true)});
        return {};
    }

    TableCells m_row;
    QString m_title;
    std::optional<Columns> m_columns;
    QList<Cue> m_cues;
    qint64 m_expectedStart = 0;
};

} // namespace

QStringList cells(const QString& row) {
    TableCells split;
    split.split(row);
    QStringList result;
    result.reserve(split.cells().size());
    for (QStringView cell : split.cells())
        result.append(cell.toString());
    return result;
}

Result<Recording> parse(const QString& text, const QString& fallbackTitle) {
    const QStringView all(text);
    TableReader reader;
    qsizetype number = 1;
    for (qsizetype begin = 0; begin <= all.size(); ++number) {
        qsizetype end = CharacterSearch::indexOfLineBreak(all, begin);
        if (end < 0)
            end = all.size();
        if (auto read = reader.read(all.sliced(begin, end - begin), number); !read)
            return std::unexpected(read.error());
        // CR LF ends one line, so line numbers match what the user's editor shows.
        begin = end + (all.sliced(end).startsWith(u"\r\n") ? 2 : 1);
    }
    return std::move(reader).finish(fallbackTitle);
}

} // namespace ScriptFormat
