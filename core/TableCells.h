#pragma once

#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

// The cells of one Markdown table row, trimmed of space characters, with escaped pipes and backslashes
// resolved. Outer pipes are optional. Cells are views into the row, or into this object where an escape
// had to be resolved: they stay valid while the row lives and until the next split().
class TableCells {
public:
    // Rows rarely have more cells than this; more simply live on the heap.
    using Cells = QVarLengthArray<QStringView, 16>;

    void split(QStringView row);
    const Cells& cells() const { return m_cells; }

private:
    void endCell(QStringView run);

    Cells m_cells;
    QStringList m_resolved; // cells that held an escape
    QString m_pending;      // the current cell so far, once it holds an escape
    bool m_escaped = false;
};
