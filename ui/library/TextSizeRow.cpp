#include "ui/library/TextSizeRow.h"

#include "platform/Preferences.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/library/TextSizeSlider.h"
#include "ui/widgets/LayoutShield.h"
#include "ui/widgets/TabularLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <cmath>

namespace {

constexpr int spacing = 8;

// The stored size in whole points, the fraction dropped.
int wholePoints(const Preferences& preferences) {
    return int(std::trunc(preferences.scriptTextSize()));
}

} // namespace

TextSizeRow::TextSizeRow(Preferences& preferences, const AccessibilitySettings& contrast, QWidget* parent)
    : QWidget(parent), m_preferences(preferences), m_slider(new TextSizeSlider), m_points(new TabularLabel) {
    auto* title = new QLabel(tr("Text size"));
    Typography::apply(title, TextStyle::Caption);
    // In the interface's face with digits of equal width, so that the row does not shift while the slider
    // moves.
    Typography::apply(m_points, TextStyle::Caption);
    for (QLabel* label : {title, static_cast<QLabel*>(m_points)})
        TextTone::secondary(label, &contrast);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    layout->addWidget(title);
    layout->addWidget(m_slider, 1);
    // Each step sets a new number of the same width: no need to lay the pane out again.
    layout->addWidget(new LayoutShield(m_points, this));
    layout->addStretch();

    showStored();
    connect(m_slider, &QSlider::valueChanged, this,
            [this](int points) { m_preferences.setScriptTextSize(points); });
    connect(&preferences, &Preferences::scriptTextSizeChanged, this, &TextSizeRow::showStored);
}

void TextSizeRow::showStored() {
    const int points = wholePoints(m_preferences);
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(points); // the slider keeps itself within its range
    m_points->setText(tr("%1 pt").arg(points));
}
