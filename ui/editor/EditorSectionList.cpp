/*
 * Shows the draft's sections in a small set of row widgets that are bound to one section after
 * another. What the user types travels from the row into the draft and is then announced by
 * edited(); changes to the set of sections come back through reload(). The list also strings the
 * bound rows into one keyboard chain between its two neighbours.
 */
#include "ui/editor/EditorSectionList.h"

#include "ui/editor/EditorDraft.h"
#include "ui/editor/EditorSectionRow.h"

#include <QEvent>

namespace {

constexpr int rowSpacing = 18;
constexpr int scrollStep = 24;

} // namespace

EditorSectionList::EditorSectionList(EditorDraft& draft, const AccessibilitySettings* contrast,
                                     QWidget* parent)
    : RecyclingList(rowSpacing, 0, scrollStep, parent), m_draft(draft), m_contrast(contrast) {
    reload();
}

// Gives the base class one equal height per section, so three sections make a list of three
// identical numbers.
void EditorSectionList::reload() {
    resetRows(QList<int>(m_draft.sectionCount(), rowHeight()), true);
    layoutRows();
}

void EditorSectionList::setNeighbours(QWidget* before, QWidget* after) {
    m_before = before;
    m_after = after;
    // Forgetting the chain makes rowsBound() link everything again even for the same rows;
    // otherwise it would return early and keep the old neighbours.
    m_chained.clear();
    layoutRows();
}

// Connected once per widget, not per section. The handlers take the index from the signal, because
// the same row stands for different sections over time.
QWidget* EditorSectionList::createRow() {
    auto* row = new EditorSectionRow(m_contrast, viewport());
    connect(row, &EditorSectionRow::titleEdited, this, [this](qsizetype index, const QString& title) {
        m_draft.setSectionTitle(index, title);
        Q_EMIT edited();
    });
    // The estimate follows the words and the time as they are typed.
    connect(row, &EditorSectionRow::durationEdited, this, [this, row](qsizetype index, const QString& text) {
        // The draft must have the new text before the estimate is read, and edited() comes last so
        // that listeners find both up to date.
        m_draft.setDurationText(index, text);
        row->showEstimate(m_draft.estimate(index));
        Q_EMIT edited();
    });
    connect(row, &EditorSectionRow::scriptEdited, this, [this, row](qsizetype index, const QString& script) {
        m_draft.setSectionScript(index, script);
        row->showEstimate(m_draft.estimate(index));
        Q_EMIT edited();
    });
    connect(row, &EditorSectionRow::removeClicked, this, &EditorSectionList::remove);
    return row;
}

// The cast holds because createRow() makes no other kind of widget.
void EditorSectionList::bindRow(QWidget* row, qsizetype index) {
    static_cast<EditorSectionRow*>(row)->bind(index, m_draft.section(index), m_draft.durationText(index),
                                              m_draft.estimate(index));
}

void EditorSectionList::unbindRow(QWidget* row) {
    static_cast<EditorSectionRow*>(row)->unbind();
}

int EditorSectionList::measureRow(qsizetype) {
    return rowHeight();
}

// The first and last rows, so that Tab can enter the list at either end, and the neighbours of the row
// being edited, so that Tab can leave it.
QList<qsizetype> EditorSectionList::keptRows(qsizetype focused) const {
    // With row 5 of 20 being edited this gives 0, 19, 4 and 6. The ends are not clipped here:
    // editing row 0 adds -1.
    QList<qsizetype> kept = {0, rowCount() - 1};
    if (focused >= 0)
        kept.append({focused - 1, focused + 1});
    return kept;
}

void EditorSectionList::rowsBound(const QList<QWidget*>& rows) {
    // The same widgets in the same order are already linked, whichever sections they show now.
    if (rows == m_chained)
        return;
    m_chained = rows;
    QWidget* previous = m_before;
    for (const QWidget* row : rows) {
        for (QWidget* field : static_cast<const EditorSectionRow*>(row)->fields()) {
            if (previous)
                setTabOrder(previous, field);
            previous = field;
        }
    }
    // Without rows this links the two neighbours directly.
    if (previous && m_after)
        setTabOrder(previous, m_after);
}

void EditorSectionList::changeEvent(QEvent* event) {
    RecyclingList::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        // Zero means not measured; the reload then measures a row with the new font or style.
        m_rowHeight = 0;
        reload();
    }
}

int EditorSectionList::rowHeight() {
    if (m_rowHeight == 0) {
        // A child of the list, so that it has the fonts and style the rows will have.
        const EditorSectionRow sample(m_contrast, viewport());
        m_rowHeight = sample.sizeHint().height();
    }
    return m_rowHeight;
}

void EditorSectionList::remove(const QUuid& id) {
    // Removed from the draft first, since reload() takes the number of rows from there.
    m_draft.removeSection(id);
    reload();
    Q_EMIT edited();
}
