#pragma once

#include <QList>

// The heights of a list's rows and where each row starts. A row is measured when it is first needed and
// estimated until then, so that a long list is laid out without measuring every row. One row, the
// current one, can be taller by an extra height.
class RowHeights {
public:
    explicit RowHeights(int rowSpacing);

    // Starts over with these heights, estimated unless `measured`.
    void reset(QList<int> heights, bool measured = false);
    int spacing() const { return m_spacing; }
    qsizetype count() const { return m_heights.size(); }
    bool isMeasured(qsizetype row) const { return m_measured[row]; }
    // Records a row's measured height (without the current row's extra).
    void setMeasured(qsizetype row, int height);
    void setCurrent(qsizetype row, int extra);

    int height(qsizetype row) const;
    int top(qsizetype row) const;
    // The whole column, without the list's insets.
    int total() const;
    // The row at `y` in the column, or the nearest one; -1 with no rows.
    qsizetype rowAt(int y) const;

private:
    void updateTops() const;

    int m_spacing;
    QList<int> m_heights;
    QList<bool> m_measured;
    qsizetype m_current = -1;
    int m_extra = 0;
    mutable QList<int> m_tops; // with one more entry: the end of the last row plus spacing
    mutable bool m_topsDirty = true;
};
