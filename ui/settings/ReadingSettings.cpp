#include "ui/settings/ReadingSettings.h"

#include "platform/Preferences.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// Rows of a grouped form sit apart a little more than the style's default.
constexpr int rowSpacing = 12;

} // namespace

ReadingSettings::ReadingSettings(Preferences* preferences, QWidget* parent)
    : QWidget(parent), m_preferences(preferences) {
    build();
    showAppearance();
    showTextSize();
    showAutoAdvance();
    connectControls();
}

QString ReadingSettings::textSizeText(double points) {
    // Formatted as a double: a stored size far outside the range does not fit an integer. Adding 0 keeps a
    // size just under zero from showing as "-0".
    return tr("Script text size: %1 pt").arg(QString::number(std::trunc(points) + 0.0, 'f', 0));
}

void ReadingSettings::build() {
    setFixedWidth(formWidth);
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setVerticalSpacing(rowSpacing);

    m_appearance = new QComboBox(group);
    m_appearance->addItem(tr("System"), u"system"_s);
    m_appearance->addItem(tr("Light"), u"light"_s);
    m_appearance->addItem(tr("Dark"), u"dark"_s);
    m_appearance->setAccessibleName(tr("Appearance"));
    form->addRow(tr("Appearance"), m_appearance);

    m_textSize = new QSlider(Qt::Horizontal, group);
    m_textSize->setRange(int(Preferences::smallestScriptTextSize), int(Preferences::largestScriptTextSize));
    m_textSize->setSingleStep(1);
    m_textSize->setPageStep(1);
    m_textSize->setAccessibleName(tr("Script text size"));
    m_textSizeLabel = new QLabel(group);
    m_textSizeLabel->setBuddy(m_textSize);
    form->addRow(m_textSizeLabel, m_textSize);

    m_autoAdvance = new QCheckBox(tr("Advance sections automatically"), group);
    form->addRow(m_autoAdvance);

    m_explanation = new QLabel(
        tr("When off, each section holds at zero until you press Next. The last section waits for Finish."),
        group);
    m_explanation->setWordWrap(true);
    Typography::apply(m_explanation, TextStyle::Callout);
    // 80 % whatever the contrast setting: this is the form's own fixed tone.
    TextTone::translucent(m_explanation, 0.8);
    form->addRow(m_explanation);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void ReadingSettings::connectControls() {
    connect(m_appearance, &QComboBox::currentIndexChanged, this,
            [this] { m_preferences->setAppearance(m_appearance->currentData().toString()); });
    connect(m_textSize, &QSlider::valueChanged, this,
            [this](int points) { m_preferences->setScriptTextSize(points); });
    // A size stored outside the range sits at the slider's end, where choosing the end changes no value:
    // the user's choice still has to be stored. An action has moved the position but not yet the value.
    connect(m_textSize, &QSlider::actionTriggered, this,
            [this] { m_preferences->setScriptTextSize(m_textSize->sliderPosition()); });
    connect(m_textSize, &QSlider::sliderReleased, this,
            [this] { m_preferences->setScriptTextSize(m_textSize->value()); });
    connect(m_autoAdvance, &QCheckBox::toggled, this, [this](bool on) { m_preferences->setAutoAdvance(on); });
    connect(m_preferences, &Preferences::appearanceChanged, this, &ReadingSettings::showAppearance);
    connect(m_preferences, &Preferences::scriptTextSizeChanged, this, &ReadingSettings::showTextSize);
    connect(m_preferences, &Preferences::autoAdvanceChanged, this, &ReadingSettings::showAutoAdvance);
}

void ReadingSettings::showAppearance() {
    const QSignalBlocker blocker(m_appearance);
    // An unknown stored value follows the system, so it shows as "System".
    m_appearance->setCurrentIndex(std::max(0, m_appearance->findData(m_preferences->appearance())));
}

void ReadingSettings::showTextSize() {
    const double points = m_preferences->scriptTextSize();
    m_textSizeLabel->setText(textSizeText(points));
    // The preference reads a stored size outside the range as its nearest end; nothing is stored until the
    // user acts on the slider.
    const QSignalBlocker blocker(m_textSize);
    m_textSize->setValue(int(std::trunc(points)));
}

void ReadingSettings::showAutoAdvance() {
    const QSignalBlocker blocker(m_autoAdvance);
    m_autoAdvance->setChecked(m_preferences->autoAdvance());
}
