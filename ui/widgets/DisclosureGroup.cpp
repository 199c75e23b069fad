/*
 * Puts a toggle button above the content in a column that makes both its children; the content
 * starts hidden to match the unchecked button, whose toggled signal then shows or hides it.
 */
#include "ui/widgets/DisclosureGroup.h"

#include "ui/widgets/DisclosureButton.h"

#include <QVBoxLayout>

namespace {

constexpr int contentSpacing = 8;

} // namespace

DisclosureGroup::DisclosureGroup(const QString& title, QWidget* content, QWidget* parent)
    : QWidget(parent), m_toggle(new DisclosureButton(title)), m_content(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(contentSpacing);
    layout->addWidget(m_toggle, 0, Qt::AlignLeft);
    layout->addWidget(content);
    content->hide();
    connect(m_toggle, &QToolButton::toggled, m_content, &QWidget::setVisible);
}
