#include "ui/editor/EditorSectionList.h"

#include "ui/editor/EditorDraft.h"
#include "ui/editor/EditorSectionRow.h"

#include <QEvent>
#include <QFocusEvent>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int rowSpacing = 18;
constexpr int scrollStep = 24;
constexpr int scrollBarGap = 8;

} // namespace

EditorSectionList::EditorSectionList(EditorDraft& draft, const AccessibilitySettings* contrast,
                                     QWidget* parent)
    : QAbstractScrollArea(parent), m_draft(draft), m_contrast(contrast) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setViewportMargins(0, 0, scrollBarGap, 0);
    verticalScrollBar()->setSingleStep(scrollStep);
}

QSize EditorSectionList::sizeHint() const {
    return {480, 360};
}

void EditorSectionList::reload() {
    const qsizetype count = m_draft.sectionCount();
    for (EditorSectionRow* row : std::as_const(m_rows)) {
        const qsizetype index = row->index();
        if (index >= count)
            row->unbind();
        else if (index >= 0)
            row->bind(index, m_draft.section(index), m_draft.durationText(index));
    }
    updateScrollRange();
    layoutRows();
}

void EditorSectionList::scrollToSection(qsizetype index) {
    const int top = int(index) * pitch();
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    if (top < bar->value() || rowHeight() > height)
        bar->setValue(top);
    else if (top + rowHeight() > bar->value() + height)
        bar->setValue(top + rowHeight() - height);
}

void EditorSectionList::setNeighbours(QWidget* before, QWidget* after) {
    m_before = before;
    m_after = after;
    m_chained.clear();
    layoutRows();
}

void EditorSectionList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
    layoutRows();
}

void EditorSectionList::scrollContentsBy(int, int) {
    layoutRows();
}

void EditorSectionList::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_rowHeight = 0;
        updateScrollRange();
        layoutRows();
    }
}

bool EditorSectionList::eventFilter(QObject* watched, QEvent* event) {
    // Keyboard focus brings its row into view (and with it the next row, so Tab keeps going);
    // a click must not make the list jump.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        if (EditorSectionRow* row = rowOf(qobject_cast<QWidget*>(watched)); row && row->index() >= 0)
            scrollToSection(row->index());
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

int EditorSectionList::rowHeight() {
    if (m_rowHeight == 0) {
        const EditorSectionRow* sample = m_rows.isEmpty() ? newRow() : m_rows.constFirst();
        m_rowHeight = sample->sizeHint().height();
    }
    return m_rowHeight;
}

int EditorSectionList::pitch() {
    return rowHeight() + rowSpacing;
}

void EditorSectionList::updateScrollRange() {
    const qsizetype count = m_draft.sectionCount();
    const int content = count == 0 ? 0 : int(count) * pitch() - rowSpacing;
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(height);
    bar->setRange(0, std::max(0, content - height));
}

// The rows in view with one more on each side, the first and last rows (so Tab can enter the list at
// either end) and the row being edited with its neighbours, which stays even when scrolled away.
QList<qsizetype> EditorSectionList::neededSections() {
    const qsizetype count = m_draft.sectionCount();
    QList<qsizetype> needed;
    const auto need = [&](qsizetype index) {
        if (index >= 0 && index < count)
            needed.append(index);
    };
    const int top = verticalScrollBar()->value();
    const qsizetype first = top / pitch() - 1;
    const qsizetype last = (top + viewport()->height()) / pitch() + 1;
    for (qsizetype index = first; index <= last; ++index)
        need(index);
    need(0);
    need(count - 1);
    if (const EditorSectionRow* focused = rowOf(window()->focusWidget()); focused && focused->index() >= 0) {
        need(focused->index() - 1);
        need(focused->index());
        need(focused->index() + 1);
    }
    std::sort(needed.begin(), needed.end());
    needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
    return needed;
}

void EditorSectionList::layoutRows() {
    const QList<qsizetype> needed = neededSections();
    QList<EditorSectionRow*> kept(needed.size(), nullptr);
    QList<EditorSectionRow*> spare;
    for (EditorSectionRow* row : std::as_const(m_rows)) {
        const auto slot = std::lower_bound(needed.cbegin(), needed.cend(), row->index());
        if (row->index() >= 0 && slot != needed.cend() && *slot == row->index() &&
            !kept[slot - needed.cbegin()])
            kept[slot - needed.cbegin()] = row;
        else
            spare.append(row);
    }
    const int top = verticalScrollBar()->value();
    for (qsizetype i = 0; i < needed.size(); ++i) {
        EditorSectionRow*& row = kept[i];
        if (!row) {
            row = spare.isEmpty() ? newRow() : spare.takeFirst();
            row->bind(needed[i], m_draft.section(needed[i]), m_draft.durationText(needed[i]));
        }
        row->setGeometry(0, int(needed[i]) * pitch() - top, viewport()->width(), rowHeight());
    }
    for (EditorSectionRow* row : std::as_const(spare))
        if (row->index() >= 0)
            row->unbind();
    chainFocus(kept);
}

EditorSectionRow* EditorSectionList::newRow() {
    auto* row = new EditorSectionRow(m_contrast, viewport());
    row->hide();
    for (QWidget* field : row->fields())
        field->installEventFilter(this);
    connect(row, &EditorSectionRow::titleEdited, this, [this](qsizetype index, const QString& title) {
        m_draft.setSectionTitle(index, title);
        Q_EMIT edited();
    });
    connect(row, &EditorSectionRow::durationEdited, this, [this](qsizetype index, const QString& text) {
        m_draft.setDurationText(index, text);
        Q_EMIT edited();
    });
    connect(row, &EditorSectionRow::scriptEdited, this, [this](qsizetype index, const QString& script) {
        m_draft.setSectionScript(index, script);
        Q_EMIT edited();
    });
    connect(row, &EditorSectionRow::removeClicked, this, &EditorSectionList::remove);
    m_rows.append(row);
    return row;
}

EditorSectionRow* EditorSectionList::rowOf(QWidget* widget) const {
    for (; widget && widget != viewport(); widget = widget->parentWidget())
        if (auto* row = qobject_cast<EditorSectionRow*>(widget))
            return row;
    return nullptr;
}

void EditorSectionList::chainFocus(const QList<EditorSectionRow*>& ordered) {
    if (ordered == m_chained)
        return;
    m_chained = ordered;
    QWidget* previous = m_before;
    for (const EditorSectionRow* row : ordered) {
        for (QWidget* field : row->fields()) {
            if (previous)
                setTabOrder(previous, field);
            previous = field;
        }
    }
    if (previous && m_after)
        setTabOrder(previous, m_after);
}

void EditorSectionList::remove(const QUuid& id) {
    m_draft.removeSection(id);
    reload();
    Q_EMIT edited();
}
