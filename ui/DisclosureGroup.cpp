/*
 * Stacks a checkable button above a content widget and shows or hides the content as the button is
 * toggled. The button's checked state is the sole record of whether the group is open.
 */
#include "ui/DisclosureGroup.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int contentSpacing = 8;

} // namespace

DisclosureGroup::DisclosureGroup(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), m_toggle(new QToolButton), m_content(content) {
    m_toggle->setText(title);
    m_toggle->setCheckable(true);
    m_toggle->setAutoRaise(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setArrowType(Qt::RightArrow);
    m_toggle->setFocusPolicy(Qt::StrongFocus);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(contentSpacing);
    layout->addWidget(m_toggle, 0, Qt::AlignLeft);
    layout->addWidget(content);
    // Matches the unchecked button, since toggled has not fired yet.
    content->hide();

    connect(m_toggle, &QToolButton::toggled, this, [this](bool open) {
        m_toggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        m_content->setVisible(open);
    });
}

bool DisclosureGroup::isExpanded() const {
    return m_toggle->isChecked();
}

void DisclosureGroup::setExpanded(bool expanded) {
    // Takes the same toggled path as a click; setting the current state again emits nothing.
    m_toggle->setChecked(expanded);
}
