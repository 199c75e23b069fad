/*
 * Keeps each row's height, exact or estimated, and answers where a row starts and which row lies
 * at a given y. Changes only mark the table of tops dirty; the next query rebuilds it in one pass,
 * so several changes can share one rebuild.
 */
#include "ui/widgets/RowHeights.h"

#include <algorithm>

RowHeights::RowHeights(int rowSpacing) : m_spacing(rowSpacing) {}

void RowHeights::reset(QList<int> heights, bool measured) {
    m_heights = std::move(heights);
    m_measured = QList<bool>(m_heights.size(), measured);
    if (m_current >= m_heights.size())
        m_current = -1;
    m_topsDirty = true;
}

void RowHeights::setMeasured(qsizetype row, int height) {
    m_measured[row] = true;
    if (m_heights[row] != height) {
        m_heights[row] = height;
        m_topsDirty = true;
    }
}

void RowHeights::setCurrent(qsizetype row, int extra) {
    if (row == m_current && extra == m_extra)
        return;
    m_current = row >= 0 && row < m_heights.size() ? row : -1;
    m_extra = extra;
    m_topsDirty = true;
}

int RowHeights::height(qsizetype row) const {
    return m_heights[row] + (row == m_current ? m_extra : 0);
}

int RowHeights::top(qsizetype row) const {
    updateTops();
    return m_tops[row];
}

int RowHeights::total() const {
    updateTops();
    return m_heights.isEmpty() ? 0 : m_tops.constLast() - m_spacing;
}

qsizetype RowHeights::rowAt(int y) const {
    if (m_heights.isEmpty())
        return -1;
    updateTops();
    // The last row starting at or above y.
    const auto after = std::upper_bound(m_tops.cbegin(), m_tops.cend() - 1, y);
    // A y in the gap below a row belongs to that row, and one outside the column to the nearest
    // end.
    return std::clamp<qsizetype>(after - m_tops.cbegin() - 1, 0, m_heights.size() - 1);
}

void RowHeights::updateTops() const {
    if (!m_topsDirty)
        return;
    // One entry more than there are rows: heights 20 and 30 with spacing 5 give 0, 25 and 60, and
    // total() takes off the last spacing for 55.
    m_tops.resize(m_heights.size() + 1);
    int y = 0;
    for (qsizetype row = 0; row < m_heights.size(); ++row) {
        m_tops[row] = y;
        y += height(row) + m_spacing;
    }
    m_tops[m_heights.size()] = y;
    m_topsDirty = false;
}
