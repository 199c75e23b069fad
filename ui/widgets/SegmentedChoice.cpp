#include "ui/widgets/SegmentedChoice.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>

SegmentedChoice::SegmentedChoice(const QString& title, const QStringList& segments, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, this);
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
    auto* buttons = new QWidget(this);
    buttons->setAccessibleName(title);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        // Raised only when chosen, so the choice reads at a glance in either colour scheme.
        auto* button = new QToolButton(buttons);
        button->setText(segments[i]);
        button->setCheckable(true);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        m_group->addButton(button, i);
        row->addWidget(button);
    }
    layout->addWidget(buttons);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedChoice::chosen);
}

int SegmentedChoice::current() const {
    return m_group->checkedId();
}

void SegmentedChoice::setCurrent(int segment) {
    const QSignalBlocker blocker(m_group);
    if (QAbstractButton* button = m_group->button(segment))
        button->setChecked(true);
}
