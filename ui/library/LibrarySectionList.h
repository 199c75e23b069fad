#pragma once

#include "core/Recording.h"
#include "ui/library/LibrarySectionLayout.h"
#include "ui/widgets/RowHeights.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QUuid>
#include <memory>
#include <optional>

class AccessibilitySettings;
class LibrarySectionRow;
class Preferences;
class QPropertyAnimation;
class Store;
class UnavailableContent;

// The sections of the selected script with their script text at the reading size, the current one marked
// and kept centred. Rows are measured as they come into view and only the rows in view exist as widgets,
// reused as the list scrolls, so a 1,000-section script shows as fast as a short one.
class LibrarySectionList : public QAbstractScrollArea {
    Q_OBJECT
public:
    LibrarySectionList(Store& store, Preferences& preferences, AccessibilitySettings& accessibility,
                       QWidget* parent = nullptr);

    // Rows can be pressed (and focused) only when enabled.
    void setRowsEnabled(bool enabled);
    void setEmptyStateVisible(bool visible);
    // The rows that exist now, in section order.
    QList<LibrarySectionRow*> boundRows() const;
    // Where the row of a section lies in the viewport (it need not exist as a widget).
    QRect rowRect(qsizetype index) const;
    // Scrolls so that the current section's row is centred.
    void centreCurrent(bool animated);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followStore();
    void reload(const QList<Cue>& cues);
    void updateFonts();
    void remeasure();
    void measure(qsizetype index);
    void measureAround(qsizetype index, int above, int below);
    int centredValue(qsizetype index);
    void updateScrollRange();
    void layoutRows();
    void bindRows(qsizetype first, qsizetype last);
    LibrarySectionRow* newRow();
    void setValueQuietly(int value);
    void moveFocus(LibrarySectionRow* from, int step);
    void placeEmptyState();

    Store& m_store;
    Preferences& m_preferences;
    AccessibilitySettings& m_accessibility;
    QList<Cue> m_cues;
    std::optional<QUuid> m_currentId;
    qsizetype m_current = -1;
    LibrarySectionLayout::Fonts m_fonts;
    int m_measuredWidth = 0;
    RowHeights m_heights;
    // Layouts made while measuring, kept until the rows are given widgets so that none is made twice.
    QHash<qsizetype, std::shared_ptr<LibrarySectionLayout>> m_measured;
    QList<LibrarySectionRow*> m_rows;
    QPropertyAnimation* m_scroll;
    UnavailableContent* m_empty;
    bool m_rowsEnabled = true;
    bool m_layingOut = false;
};
