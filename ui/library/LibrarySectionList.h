#pragma once

#include "core/Recording.h"
#include "ui/library/LibrarySectionLayout.h"
#include "ui/widgets/RecyclingList.h"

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

// The library pane's sections of the selected script with their script text at the reading size, the
// current one marked and kept centred; pressing a row cues its section.
class LibrarySectionList : public RecyclingList {
    Q_OBJECT
public:
    LibrarySectionList(Store& store, Preferences& preferences, AccessibilitySettings& accessibility,
                       QWidget* parent = nullptr);

    // Rows can be pressed (and focused) only when enabled.
    void setRowsEnabled(bool enabled);
    void setEmptyStateVisible(bool visible);
    // The rows that exist now, in section order.
    QList<LibrarySectionRow*> boundRows() const;
    // Scrolls so that the current section's row is centred.
    void centreCurrent(bool animated);

protected:
    QWidget* createRow() override;
    void bindRow(QWidget* row, qsizetype index) override;
    void unbindRow(QWidget* row) override;
    int measureRow(qsizetype index) override;
    void rowsBound(const QList<QWidget*>& rows) override;
    void rowsMeasured() override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followStore();
    void reload(const QList<Cue>& cues);
    void updateFonts();
    void reestimate();
    void remeasure();
    int centredValue(qsizetype index);
    void moveFocus(const LibrarySectionRow* from, int step);
    void placeEmptyState();

    Store& m_store;
    Preferences& m_preferences;
    AccessibilitySettings& m_accessibility;
    QList<Cue> m_cues;
    LibrarySectionLayout::Paragraphs m_paragraphs;
    std::optional<QUuid> m_currentId;
    qsizetype m_current = -1;
    LibrarySectionLayout::Fonts m_fonts;
    int m_currentExtra = 0;
    int m_measuredWidth = 0;
    // Layouts made while measuring, kept until the rows are given widgets so that none is made twice.
    QHash<qsizetype, std::shared_ptr<LibrarySectionLayout>> m_measured;
    QPropertyAnimation* m_scroll;
    UnavailableContent* m_empty;
    bool m_rowsEnabled = true;
};
