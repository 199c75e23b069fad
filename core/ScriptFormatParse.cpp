#include "core/MinutesSeconds.h"
#include "core/RandomUuid.h"
#include "core/ScriptFormat.h"
#include "core/TextRules.h"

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

bool isSeparatorRow(const QStringList& cells) {
    return std::all_of(cells.begin(), cells.end(), [](const QString& cell) { return isSeparatorCell(cell); });
}

QStringList cellsOf(QStringView row) {
    QStringList result;
    // Plain runs are copied in one piece; `escaped` collects a cell only once it holds an escape.
    QString escaped;
    bool hasEscape = false;
    qsizetype runStart = 0;
    const auto takeCell = [&](qsizetype end) {
        const QStringView run = row.sliced(runStart, end - runStart);
        if (!hasEscape) {
            result.append(TextRules::trimSpaces(run).toString());
            return;
        }
        escaped += run;
        result.append(TextRules::trimSpaces(escaped).toString());
        escaped.clear();
        hasEscape = false;
    };
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row[i];
        if (c == u'\\' && i + 1 < row.size() && (row[i + 1] == u'|' || row[i + 1] == u'\\')) {
            escaped += row.sliced(runStart, i - runStart);
            hasEscape = true;
            runStart = ++i; // the escaped character starts the next run
        } else if (c == u'|') {
            takeCell(i);
            runStart = i + 1;
        }
    }
    takeCell(row.size());
    const QStringView trimmed = TextRules::trimSpaces(row);
    if (trimmed.startsWith(u'|'))
        result.removeFirst();
    if (trimmed.endsWith(u'|') && !result.isEmpty() && result.last().isEmpty())
        result.removeLast();
    return result;
}

QString decodeEntities(QString text) {
    if (!text.contains(u'&'))
        return text;
    text.replace("&#32;"_L1, " "_L1);
    text.replace("&#9;"_L1, "\t"_L1);
    text.replace("&lt;"_L1, "<"_L1);
    text.replace("&gt;"_L1, ">"_L1);
    text.replace("&amp;"_L1, "&"_L1);
    return text;
}

QString decodeScript(QString text) {
    if (text.contains(u'<')) {
        text.replace("<br>"_L1, "\n"_L1);
        text.replace("<br/>"_L1, "\n"_L1);
        text.replace("<br />"_L1, "\n"_L1);
    }
    return decodeEntities(std::move(text));
}

// Where the columns the reader needs sit in the header row.
struct Columns {
    qsizetype count = 0;
    qsizetype section = 0;
    qsizetype time = 0;
    qsizetype script = 0;
};

std::optional<Columns> headerColumns(const QStringList& cells) {
    qsizetype section = -1;
    qsizetype time = -1;
    qsizetype script = -1;
    qsizetype whatToShow = -1;
    const auto takeFirst = [](qsizetype& column, qsizetype i) {
        if (column < 0)
            column = i;
    };
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString name = cells[i].toLower();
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
    return failure(u"Line "_s + QString::number(line) + u": "_s + sentence);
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
        QStringList cells = cellsOf(line);
        if (!m_columns) {
            m_columns = headerColumns(cells);
            return {};
        }
        return readRow(cells, number);
    }

    Result<Recording> finish(const QString& fallbackTitle) && {
        if (m_cues.isEmpty())
            return failure(
                u"No script sections found. Use a Markdown table with Section, Time, and Script (or "
                u"What to show) columns. See Script format & prompt for an example."_s);
        Recording recording{randomUuid(), m_title.isEmpty() ? fallbackTitle : m_title, std::move(m_cues)};
        if (auto valid = validate(recording); !valid)
            return std::unexpected(valid.error());
        return recording;
    }

private:
    Result<void> readRow(QStringList& cells, qsizetype number) {
        if (cells.isEmpty() || isSeparatorRow(cells))
            return {};
        if (cells.size() != m_columns->count)
            return lineFailure(number, u"Expected "_s + QString::number(m_columns->count) +
                                           u" columns. Escape a pipe inside text as \\|."_s);
        QString& title = cells[m_columns->section];
        if (title.isEmpty())
            return lineFailure(number, u"Section title must not be empty."_s);
        const auto range = timeRange(cells[m_columns->time]);
        if (!range)
            return lineFailure(number, u"Use a positive time range such as 0:00\u20130:10."_s);
        if (range->start != m_expectedStart)
            return lineFailure(number, u"Sections must be continuous; this section should start at "_s +
                                           minutesSeconds(m_expectedStart) + u"."_s);
        m_cues.append(Cue{randomUuid(), decodeEntities(std::move(title)), range->end - range->start,
                          decodeScript(std::move(cells[m_columns->script]))});
        m_expectedStart = range->end;
        return {};
    }

    QString m_title;
    std::optional<Columns> m_columns;
    QList<Cue> m_cues;
    qint64 m_expectedStart = 0;
};

} // namespace

QStringList cells(const QString& row) {
    return cellsOf(row);
}

Result<Recording> parse(const QString& text, const QString& fallbackTitle) {
    const QStringView all(text);
    TableReader reader;
    qsizetype number = 1;
    for (qsizetype begin = 0; begin <= all.size(); ++number) {
        qsizetype end = TextRules::indexOfLineBreak(all, begin);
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
