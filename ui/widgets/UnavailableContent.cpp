/*
 * Stacks an icon, a heading and a wrapped description in one column, all centred. The labels are
 * created without a parent; adding them to the layout makes this widget their owner.
 */
#include "ui/widgets/UnavailableContent.h"

#include "platform/SymbolIcon.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int symbolSize = 40;
constexpr int spacing = 8;

} // namespace

UnavailableContent::UnavailableContent(const QString& title, const QString& symbol,
                                       const QString& description, const AccessibilitySettings& contrast,
                                       QWidget* parent)
    : QWidget(parent) {
    auto* icon = new QLabel;
    SymbolIcon::apply(icon, symbol, symbolSize);
    icon->setAlignment(Qt::AlignCenter);
    auto* heading = new QLabel(title);
    // Plain text keeps a title holding markup, such as "<b>", shown as typed; the description
    // below gets the same treatment.
    heading->setTextFormat(Qt::PlainText);
    heading->setAlignment(Qt::AlignCenter);
    Typography::apply(heading, TextStyle::Title2);
    auto* line = new QLabel(description);
    line->setTextFormat(Qt::PlainText);
    line->setAlignment(Qt::AlignCenter);
    // Wrapping lets a long description fold onto more lines instead of forcing the widget as wide
    // as the whole sentence.
    line->setWordWrap(true);
    TextTone::secondary(line, &contrast);
    TextTone::secondary(icon, &contrast);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(spacing);
    layout->addWidget(icon);
    layout->addWidget(heading);
    layout->addWidget(line);
}
