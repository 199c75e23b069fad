#include "ui/widgets/Sheet.h"

#include "platform/WindowAppearance.h"
#include "platform/WindowPlacement.h"
#include "ui/widgets/SheetHeading.h"

#include <QVBoxLayout>

namespace {

constexpr int padding = 24;

} // namespace

Sheet::Sheet(const QString& title, QSize minimumSize, QSize idealSize, QWidget* parent)
    : QDialog(parent), m_idealSize(idealSize), m_column(new QVBoxLayout(this)) {
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setMinimumSize(minimumSize);
    resize(idealSize);
    // Over the middle of the window it belongs to, and no larger than the screen can show.
    if (parent)
        WindowPlacement::centreOver(this, parent->window());
    WindowAppearance::propagateTo(this);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(itemSpacing);
    m_column->addWidget(new SheetHeading(title));
}
