#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QPointer>

class AccessibilitySettings;
class EditorDraft;
class EditorSectionRow;

// The editor's scrolling list of sections. Only the rows in view (and the one being edited) exist as
// widgets; they are reused as the list scrolls, so a 1,000-section script opens and types as fast as
// a short one.
class EditorSectionList : public QAbstractScrollArea {
    Q_OBJECT
public:
    EditorSectionList(EditorDraft& draft, const AccessibilitySettings* contrast, QWidget* parent = nullptr);

    // Shows the draft's sections again after they were added, removed or replaced.
    void reload();
    // Scrolls until the section's row is wholly in view.
    void scrollToSection(qsizetype index);
    // Keyboard order runs from `before` through every row to `after`.
    void setNeighbours(QWidget* before, QWidget* after);

    QSize sizeHint() const override;

Q_SIGNALS:
    // The draft changed through one of the rows.
    void edited();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int rowHeight();
    int pitch();
    void updateScrollRange();
    QList<qsizetype> neededSections();
    void layoutRows();
    EditorSectionRow* newRow();
    EditorSectionRow* rowOf(QWidget* widget) const;
    void chainFocus(const QList<EditorSectionRow*>& ordered);
    void remove(const QUuid& id);

    EditorDraft& m_draft;
    const AccessibilitySettings* m_contrast;
    QList<EditorSectionRow*> m_rows;
    QList<EditorSectionRow*> m_chained;
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_after;
    int m_rowHeight = 0;
};
