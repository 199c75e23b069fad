#include "ui/library/LibrarySectionList.h"

#include "library/Store.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Preferences.h"
#include "platform/Typography.h"
#include "ui/library/LibrarySectionRow.h"
#include "ui/widgets/UnavailableContent.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int rowSpacing = 12;
constexpr int inset = 18;
constexpr int scrollStep = 20;
constexpr int scrollBarGap = 8;
constexpr int scrollDuration = 250;

// The stored size, or the default when what is stored cannot be drawn.
double scriptPoints(const Preferences& preferences) {
    const double points = preferences.scriptTextSize();
    if (std::isfinite(points) && points > 0)
        return points;
    return Preferences::definition(Preferences::Key::ScriptTextSize).defaultValue.toDouble();
}

} // namespace

LibrarySectionList::LibrarySectionList(Store& store, Preferences& preferences,
                                       AccessibilitySettings& accessibility, QWidget* parent)
    : QAbstractScrollArea(parent), m_store(store), m_preferences(preferences), m_accessibility(accessibility),
      m_heights(rowSpacing), m_scroll(new QPropertyAnimation(verticalScrollBar(), "value", this)),
      m_empty(new UnavailableContent(tr("No scripts"), u"doc.text"_s,
                                     tr("Create a script or import Markdown to begin."), accessibility,
                                     viewport())) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, scrollBarGap, 0);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(scrollStep);
    m_scroll->setDuration(scrollDuration);
    m_scroll->setEasingCurve(QEasingCurve::InOutQuad);
    m_empty->hide();
    updateFonts();
    followStore();
    connect(&preferences, &Preferences::scriptTextSizeChanged, this, [this] {
        updateFonts();
        remeasure();
        centreCurrent(false);
    });
}

QSize LibrarySectionList::sizeHint() const {
    return {480, 360};
}

void LibrarySectionList::followStore() {
    const auto follow = [this] {
        const Recording* recording = m_store.recording();
        const QList<Cue> cues = recording ? recording->cues : QList<Cue>();
        if (cues.size() != m_cues.size() || cues.constData() != m_cues.constData())
            reload(cues);
        const Cue* cue = m_store.cue();
        const qsizetype current = cue ? m_store.index() : -1;
        if (current != m_current) {
            m_current = current;
            m_heights.setCurrent(current, LibrarySectionLayout::currentExtra(m_fonts));
            for (LibrarySectionRow* row : std::as_const(m_rows))
                if (row->index() >= 0)
                    row->setCurrent(row->index() == current);
            updateScrollRange();
            layoutRows();
        }
        const std::optional<QUuid> id = cue ? std::optional(cue->id) : std::nullopt;
        if (id != m_currentId) {
            m_currentId = id;
            centreCurrent(!m_accessibility.reduceMotion());
        }
    };
    for (const auto signal : {&Store::recordingsChanged, &Store::selectedChanged, &Store::indexChanged})
        connect(&m_store, signal, this, follow);
    follow();
}

void LibrarySectionList::reload(const QList<Cue>& cues) {
    m_scroll->stop();
    m_cues = cues;
    m_current = -1;
    m_heights.setCurrent(-1, 0);
    for (LibrarySectionRow* row : std::as_const(m_rows))
        row->unbind();
    setValueQuietly(0);
    remeasure();
}

void LibrarySectionList::updateFonts() {
    m_fonts.header = Typography::font(TextStyle::Callout);
    m_fonts.title = m_fonts.header;
    m_fonts.title.setWeight(QFont::DemiBold);
    m_fonts.label = Typography::font(TextStyle::Caption);
    m_fonts.label.setWeight(QFont::DemiBold);
    m_fonts.script = QGuiApplication::font();
    m_fonts.script.setPointSizeF(scriptPoints(m_preferences));
}

// Every row is estimated again at the present width and fonts; the first row in view stays where it was.
void LibrarySectionList::remeasure() {
    const int value = verticalScrollBar()->value();
    const qsizetype anchor = m_heights.rowAt(value - inset);
    const int offset = anchor >= 0 ? value - inset - m_heights.top(anchor) : 0;
    m_measuredWidth = viewport()->width();
    m_measured.clear();
    m_heights.reset(LibrarySectionLayout::estimates(m_cues, m_fonts, m_measuredWidth));
    m_heights.setCurrent(m_current, LibrarySectionLayout::currentExtra(m_fonts));
    for (LibrarySectionRow* row : std::as_const(m_rows))
        row->unbind();
    updateScrollRange();
    if (anchor >= 0 && anchor < m_cues.size())
        setValueQuietly(inset + m_heights.top(anchor) + offset);
    layoutRows();
    placeEmptyState();
}

void LibrarySectionList::measure(qsizetype index) {
    if (m_heights.isMeasured(index))
        return;
    auto layout = std::make_shared<LibrarySectionLayout>(m_cues[index], index, m_fonts, m_measuredWidth);
    m_heights.setMeasured(index, layout->height());
    m_measured.insert(index, std::move(layout));
}

// Measures the row and enough rows on either side to fill `above` and `below`.
void LibrarySectionList::measureAround(qsizetype index, int above, int below) {
    measure(index);
    for (qsizetype row = index - 1, filled = 0; row >= 0 && filled < above; --row) {
        measure(row);
        filled += m_heights.height(row) + rowSpacing;
    }
    for (qsizetype row = index + 1, filled = 0; row < m_cues.size() && filled < below; ++row) {
        measure(row);
        filled += m_heights.height(row) + rowSpacing;
    }
}

int LibrarySectionList::centredValue(qsizetype index) {
    const int height = viewport()->height();
    // Whatever ends up in view around the row, even where the list's end keeps it from the centre.
    measureAround(index, height, height);
    updateScrollRange();
    // A row taller than the list shows from its start, so that its title is in view.
    const int rowHeight = m_heights.height(index);
    const int target = rowHeight > height - 2 * inset
                           ? m_heights.top(index)
                           : inset + m_heights.top(index) + rowHeight / 2 - height / 2;
    return std::clamp(target, 0, verticalScrollBar()->maximum());
}

void LibrarySectionList::centreCurrent(bool animated) {
    if (m_current < 0)
        return;
    m_scroll->stop();
    const int target = centredValue(m_current);
    if (animated && target != verticalScrollBar()->value()) {
        m_scroll->setStartValue(verticalScrollBar()->value());
        m_scroll->setEndValue(target);
        m_scroll->start();
        return;
    }
    verticalScrollBar()->setValue(target);
    layoutRows();
}

void LibrarySectionList::setRowsEnabled(bool enabled) {
    m_rowsEnabled = enabled;
    for (LibrarySectionRow* row : std::as_const(m_rows))
        row->setEnabled(enabled);
}

void LibrarySectionList::setEmptyStateVisible(bool visible) {
    m_empty->setVisible(visible);
    placeEmptyState();
}

QList<LibrarySectionRow*> LibrarySectionList::boundRows() const {
    QList<LibrarySectionRow*> bound;
    for (LibrarySectionRow* row : m_rows)
        if (row->index() >= 0)
            bound.append(row);
    std::sort(bound.begin(), bound.end(),
              [](LibrarySectionRow* a, LibrarySectionRow* b) { return a->index() < b->index(); });
    return bound;
}

QRect LibrarySectionList::rowRect(qsizetype index) const {
    return {0, inset + m_heights.top(index) - verticalScrollBar()->value(), viewport()->width(),
            m_heights.height(index)};
}

void LibrarySectionList::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (viewport()->width() != m_measuredWidth)
        remeasure();
    updateScrollRange();
    layoutRows();
    placeEmptyState();
}

void LibrarySectionList::scrollContentsBy(int, int) {
    layoutRows();
}

void LibrarySectionList::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::ApplicationFontChange) {
        updateFonts();
        remeasure();
    }
}

bool LibrarySectionList::eventFilter(QObject* watched, QEvent* event) {
    auto* row = qobject_cast<LibrarySectionRow*>(watched);
    if (!row || row->index() < 0)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            moveFocus(row, key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    // Keyboard focus brings its row into view; a click must not make the list jump.
    if (event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason) {
        const QRect rect = rowRect(row->index());
        QScrollBar* bar = verticalScrollBar();
        if (rect.top() < 0 || rect.height() > viewport()->height())
            bar->setValue(bar->value() + rect.top());
        else if (rect.bottom() > viewport()->height())
            bar->setValue(bar->value() + rect.bottom() - viewport()->height());
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void LibrarySectionList::moveFocus(LibrarySectionRow* from, int step) {
    const qsizetype target = from->index() + step;
    if (target < 0 || target >= m_cues.size())
        return;
    measure(target);
    const QRect rect = rowRect(target);
    QScrollBar* bar = verticalScrollBar();
    if (rect.top() < 0)
        bar->setValue(bar->value() + rect.top());
    else if (rect.bottom() > viewport()->height())
        bar->setValue(bar->value() + std::min(rect.top(), rect.bottom() - viewport()->height()));
    layoutRows();
    for (LibrarySectionRow* row : std::as_const(m_rows))
        if (row->index() == target)
            row->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void LibrarySectionList::updateScrollRange() {
    const int content = m_cues.isEmpty() ? 0 : 2 * inset + m_heights.total();
    const int height = viewport()->height();
    QScrollBar* bar = verticalScrollBar();
    bar->setPageStep(height);
    bar->setRange(0, std::max(0, content - height));
}

// Measures the rows in view (keeping the first one in place when a row above it turns out taller or
// shorter than estimated) and gives each of them a widget.
void LibrarySectionList::layoutRows() {
    if (m_layingOut)
        return;
    m_layingOut = true;
    qsizetype first = -1;
    qsizetype last = -1;
    const int height = viewport()->height();
    for (bool changed = !m_cues.isEmpty(); changed;) {
        changed = false;
        const int value = verticalScrollBar()->value();
        first = m_heights.rowAt(value - inset);
        const int offset = value - inset - m_heights.top(first);
        if (first > 0 && !m_heights.isMeasured(first - 1)) {
            measure(first - 1);
            changed = true;
        }
        for (last = first; last < m_cues.size(); ++last) {
            if (!m_heights.isMeasured(last)) {
                measure(last);
                changed = true;
            }
            if (inset + m_heights.top(last) + m_heights.height(last) - value >= height)
                break;
        }
        if (changed) {
            updateScrollRange();
            setValueQuietly(inset + m_heights.top(first) + offset);
            if (m_scroll->state() == QAbstractAnimation::Running)
                m_scroll->setEndValue(centredValue(m_current));
        }
    }
    bindRows(first - 1, last + 1);
    m_layingOut = false;
}

void LibrarySectionList::bindRows(qsizetype first, qsizetype last) {
    QList<qsizetype> needed;
    for (qsizetype index = std::max<qsizetype>(first, 0); index <= last && index < m_cues.size(); ++index)
        needed.append(index);
    // A focused row stays, wherever it has scrolled to, so that focus is not lost.
    if (auto* focused = qobject_cast<LibrarySectionRow*>(QApplication::focusWidget());
        focused && focused->parentWidget() == viewport() && focused->index() >= 0 &&
        !needed.contains(focused->index()))
        needed.append(focused->index());
    QList<LibrarySectionRow*> spare;
    QHash<qsizetype, LibrarySectionRow*> kept;
    for (LibrarySectionRow* row : std::as_const(m_rows)) {
        if (row->index() >= 0 && needed.contains(row->index()) && !kept.contains(row->index()))
            kept.insert(row->index(), row);
        else
            spare.append(row);
    }
    for (const qsizetype index : std::as_const(needed)) {
        LibrarySectionRow* row = kept.value(index);
        if (!row) {
            row = spare.isEmpty() ? newRow() : spare.takeFirst();
            std::shared_ptr<LibrarySectionLayout> layout = m_measured.take(index);
            if (!layout)
                layout =
                    std::make_shared<LibrarySectionLayout>(m_cues[index], index, m_fonts, m_measuredWidth);
            row->bind(index, m_cues[index], std::move(layout), index == m_current);
            row->setEnabled(m_rowsEnabled);
        }
        row->setGeometry(rowRect(index));
    }
    for (LibrarySectionRow* row : std::as_const(spare))
        if (row->index() >= 0)
            row->unbind();
    m_measured.clear();
}

LibrarySectionRow* LibrarySectionList::newRow() {
    auto* row = new LibrarySectionRow(m_accessibility, viewport());
    row->hide();
    row->installEventFilter(this);
    connect(row, &LibrarySectionRow::clicked, this, [this, row] {
        if (row->index() >= 0)
            m_store.jump(int(row->index()));
    });
    m_rows.append(row);
    return row;
}

void LibrarySectionList::setValueQuietly(int value) {
    const bool laying = m_layingOut;
    m_layingOut = true;
    verticalScrollBar()->setValue(value);
    m_layingOut = laying;
}

void LibrarySectionList::placeEmptyState() {
    if (m_empty->isVisible())
        m_empty->setGeometry(0, inset, viewport()->width(), m_empty->sizeHint().height());
}
