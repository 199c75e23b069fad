#include "ui/widgets/SegmentedChoice.h"

#include "platform/AccessibilitySettings.h"
#include "platform/Colors.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadioButton>
#include <algorithm>

namespace {

constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 5;
constexpr qreal cornerRadius = 6;

// The row of segments; assistive technologies read it as a group.
class SegmentRow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

QAccessibleInterface* segmentRowAccessible(const QString& className, QObject* object) {
    Q_UNUSED(className);
    auto* row = qobject_cast<SegmentRow*>(object);
    return row ? new QAccessibleWidget(row, QAccessible::Grouping) : nullptr;
}

// One segment: a radio button, so that it is announced and keyed as one, drawn as its part of the joined
// control. Every segment of a row is as wide as the widest, so the control keeps its width whichever is
// chosen.
class Segment : public QRadioButton {
    Q_OBJECT
public:
    Segment(const QString& text, const AccessibilitySettings& contrast, QWidget* row)
        : QRadioButton(text, row), m_contrast(&contrast) {
        connect(&contrast, &AccessibilitySettings::increaseContrastChanged, this, [this] { update(); });
    }

    QSize sizeHint() const override {
        int widest = 0;
        for (const Segment* sibling : parentWidget()->findChildren<Segment*>(Qt::FindDirectChildrenOnly))
            widest = std::max(widest, fontMetrics().horizontalAdvance(sibling->text()));
        return {widest + 2 * horizontalPadding, fontMetrics().height() + 2 * verticalPadding};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // The whole segment answers a click, not just the text as a radio button's would.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    void paintEvent(QPaintEvent*) override {
        const QList<Segment*> row = parentWidget()->findChildren<Segment*>(Qt::FindDirectChildrenOnly);
        const bool first = row.constFirst() == this;
        const bool last = row.constLast() == this;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The outline of the whole control, cut to this segment: rounded only at the control's ends.
        const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(
            bounds.adjusted(first ? 0 : -2 * cornerRadius, 0, last ? 0 : 2 * cornerRadius, 0), cornerRadius,
            cornerRadius);
        const QPalette& colours = palette();
        const QColor edge =
            Colors::edge(colours, Colors::edgeContrast(m_contrast && m_contrast->increaseContrast()));
        painter.setClipRect(rect());
        painter.fillPath(shape,
                         isChecked() ? colours.color(QPalette::Highlight) : colours.color(QPalette::Button));
        painter.setPen(QPen(edge, 1));
        painter.drawPath(shape);
        if (!first)
            painter.drawLine(bounds.topLeft(), bounds.bottomLeft());
        painter.setPen(colours.color(isChecked() ? QPalette::HighlightedText : QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            painter.setPen(
                QPen(colours.color(isChecked() ? QPalette::HighlightedText : QPalette::Highlight), 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(bounds.adjusted(3, 3, -3, -3), cornerRadius - 3, cornerRadius - 3);
        }
    }

private:
    QPointer<const AccessibilitySettings> m_contrast;
};

} // namespace

SegmentedChoice::SegmentedChoice(const QString& title, const QStringList& segments,
                                 const AccessibilitySettings& contrast, QWidget* parent)
    : QWidget(parent) {
    static const bool readAsGroup = (QAccessible::installFactory(segmentRowAccessible), true);
    Q_UNUSED(readAsGroup);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The title first, so that assistive technologies meet it before what it names.
    auto* label = new QLabel(title, this);
    label->setTextFormat(Qt::PlainText);
    m_segments = new SegmentRow(this);
    label->setBuddy(m_segments);
    layout->addWidget(label);
    m_segments->setAccessibleName(title);
    auto* row = new QHBoxLayout(m_segments);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        auto* segment = new Segment(segments[i], contrast, m_segments);
        connect(segment, &QAbstractButton::clicked, this, [this, i] { Q_EMIT chosen(i); });
        connect(segment, &QAbstractButton::toggled, this, &SegmentedChoice::followChoice);
        m_buttons << segment;
        row->addWidget(segment);
    }
    layout->addWidget(m_segments);
    followChoice();
}

int SegmentedChoice::current() const {
    const auto chosen = std::ranges::find_if(m_buttons, &QAbstractButton::isChecked);
    return chosen == m_buttons.cend() ? -1 : int(chosen - m_buttons.cbegin());
}

void SegmentedChoice::setCurrent(int segment) {
    if (QRadioButton* button = m_buttons.value(segment))
        button->setChecked(true);
}

// Tab reaches the chosen segment only (the first while none is), as with any group of radio buttons.
void SegmentedChoice::followChoice() {
    const int chosen = std::max(current(), 0);
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setFocusPolicy(i == chosen ? Qt::StrongFocus : Qt::ClickFocus);
}

#include "SegmentedChoice.moc"
