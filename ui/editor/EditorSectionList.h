#pragma once

#include "ui/widgets/RecyclingList.h"

#include <QList>
#include <QPointer>

class AccessibilitySettings;
class EditorDraft;
class EditorSectionRow;

// The editor's scrolling list of sections, each with its fields. Rows are all as tall as each other; the
// row being edited stays a widget wherever it scrolls, so that typing never loses its place.
class EditorSectionList : public RecyclingList {
    Q_OBJECT
public:
    EditorSectionList(EditorDraft& draft, const AccessibilitySettings* contrast, QWidget* parent = nullptr);

    // Shows the draft's sections again after they were added, removed or replaced.
    void reload();
    // Keyboard order runs from `before` through every row to `after`.
    void setNeighbours(QWidget* before, QWidget* after);

Q_SIGNALS:
    // The draft changed through one of the rows.
    void edited();

protected:
    QWidget* createRow() override;
    void bindRow(QWidget* row, qsizetype index) override;
    void unbindRow(QWidget* row) override;
    int measureRow(qsizetype index) override;
    QList<qsizetype> keptRows(qsizetype focused) const override;
    void rowsBound(const QList<QWidget*>& rows) override;
    void changeEvent(QEvent* event) override;

private:
    int rowHeight();
    void remove(const QUuid& id);

    EditorDraft& m_draft;
    const AccessibilitySettings* m_contrast;
    QList<QWidget*> m_chained;
    QPointer<QWidget> m_before;
    QPointer<QWidget> m_after;
    int m_rowHeight = 0;
};
