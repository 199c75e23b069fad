#pragma once

#include "ui/widgets/RowHeights.h"

#include <QAbstractScrollArea>
#include <QList>

// A scrolling column of rows in which only the rows in view (and the few a list keeps) exist as widgets,
// reused as the list scrolls; a row is measured when it first comes into view and estimated until then.
// Measured on the library pane with the same rows drawn (bench/LibraryPaneBench, CPU time as a multiple of
// choosing a 1-section script, medians of 7 runs): choosing a 1,000-section script took 2.1 with this list,
// 17 with a QListView whose delegate measures every row and 2.6 with one that measures rows as they come
// into view; a text-size change 2.3, 19 and 2.7; a change of the pane's size 2.6, 21 and 4.3.
class RecyclingList : public QAbstractScrollArea {
    Q_OBJECT
public:
    RecyclingList(int rowSpacing, int inset, int scrollStep, QWidget* parent = nullptr);

    // Where a row lies in the viewport; it need not exist as a widget.
    QRect rowRect(qsizetype index) const;
    // Scrolls the least that shows the whole row, or its top when it is taller than the view.
    void scrollToRow(qsizetype index);

    QSize sizeHint() const override;

protected:
    // A new row widget, a child of the viewport.
    virtual QWidget* createRow() = 0;
    // Shows row `index` in a widget made by createRow(): a new row, or the same one after resetRows().
    virtual void bindRow(QWidget* row, qsizetype index) = 0;
    // Leaves a widget without a row, hidden, ready for reuse.
    virtual void unbindRow(QWidget* row) = 0;
    // The exact height of a row.
    virtual int measureRow(qsizetype index) = 0;
    // Rows to keep as widgets besides those in view and the one holding the focus (-1 when none does).
    virtual QList<qsizetype> keptRows(qsizetype focused) const;
    // The widgets that show a row, in row order, after every layout.
    virtual void rowsBound(const QList<QWidget*>& rows);
    // Rows in view turned out taller or shorter than estimated.
    virtual void rowsMeasured();

    // Starts over with a height for each row (estimated unless `measured`); the first row in view stays
    // where it was, and every widget shows its row again at the next layout.
    void resetRows(QList<int> heights, bool measured = false);
    RowHeights& heights() { return m_heights; }
    const RowHeights& heights() const { return m_heights; }
    qsizetype rowCount() const { return m_heights.count(); }
    void measure(qsizetype index);
    // Measures the rows that are in view with the list scrolled to `value`; true when any was only estimated.
    bool measureView(int value);
    // Measures the rows in view (keeping the first one in place when a row above it turns out taller or
    // shorter than estimated) and gives each of them a widget. Nothing while the list is hidden: it is laid
    // out when shown, at the size it is shown at.
    void layoutRows();
    void updateScrollRange();
    // Moves the view without laying out on the way.
    void setValueQuietly(int value);
    // The widgets that show a row now, in row order, and the row each one shows (-1 for none).
    QList<QWidget*> boundWidgets() const;
    qsizetype indexOf(const QWidget* row) const;
    int inset() const { return m_inset; }

    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot {
        QWidget* widget;
        qsizetype index; // -1: no row
        bool stale;      // shows an older version of its row
    };
    void bindRows(qsizetype first, qsizetype last);
    qsizetype focusedRow() const;
    qsizetype anchorRow(int value) const;
    QWidget* newWidget();

    RowHeights m_heights;
    int m_inset;
    QList<Slot> m_slots;
    bool m_layingOut = false;
};
