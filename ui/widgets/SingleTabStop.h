#pragma once

#include <QObject>
#include <functional>

class QAbstractScrollArea;
class QWidget;

// Makes a scrolling list of row widgets one stop in the keyboard order, as a list view is: Tab enters it at
// the row `entry` names and leaves it from any row for the control after it, in either direction; between
// rows the list's own keys move. While no row can be entered (none shown, or all disabled) the list is no
// stop at all, so that the focus never rests on the list itself. A click still focuses a row. Owned by the
// list.
class SingleTabStop : public QObject {
    Q_OBJECT
public:
    SingleTabStop(QAbstractScrollArea* list, std::function<QWidget*()> entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adopt(QObject* row);
    void updateStop();
    // Gives the focus to the next control outside the list, after it or before it.
    void leave(bool forward);

    QAbstractScrollArea* m_list;
    std::function<QWidget*()> m_entry;
};
