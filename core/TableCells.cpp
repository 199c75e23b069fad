#include "core/TableCells.h"
#include "core/CharacterSearch.h"
#include "core/TextRules.h"

#include <algorithm>

void TableCells::split(QStringView row) {
    m_cells.clear();
    m_resolved.clear();
    // Plain runs between pipes and escapes are taken whole: a script text can be thousands of
    // characters long.
    const auto nextSpecial = [row](qsizetype from) {
        return CharacterSearch::indexOfEither(row, from, u'|', u'\\');
    };
    qsizetype runStart = 0;
    for (qsizetype at = nextSpecial(0); at >= 0;) {
        if (row[at] == u'|') {
            endCell(row.sliced(runStart, at - runStart));
            runStart = at + 1;
            at = nextSpecial(at + 1);
            continue;
        }
        const qsizetype next = at + 1;
        if (next < row.size() && (row[next] == u'|' || row[next] == u'\\')) {
            if (!m_escaped)
                m_pending.reserve(row.size() - runStart);
            m_pending += row.sliced(runStart, at - runStart);
            m_escaped = true;
            runStart = next; // the escaped character starts the next run
        }
        // Any other character after a backslash stays with it.
        at = nextSpecial(std::min(next + 1, row.size()));
    }
    endCell(row.sliced(runStart));
    // Outer pipes are optional: drop the empty text before a leading pipe and after a trailing one.
    const QStringView trimmed = TextRules::trimSpaces(row);
    if (trimmed.startsWith(u'|'))
        m_cells.remove(0);
    if (trimmed.endsWith(u'|') && !m_cells.isEmpty() && m_cells.back().isEmpty())
        m_cells.removeLast();
}

void TableCells::endCell(QStringView run) {
    if (!m_escaped) {
        m_cells.append(TextRules::trimSpaces(run));
        return;
    }
    m_pending += run;
    // A QString's characters stay where they are when the list that holds it grows.
    m_resolved.append(m_pending);
    m_cells.append(TextRules::trimSpaces(m_resolved.constLast()));
    m_pending.clear();
    m_escaped = false;
}
