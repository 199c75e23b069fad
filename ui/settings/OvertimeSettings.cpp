/*
 * Offers one switch for the overtime preference, with a line explaining it. A click stores the new
 * value at once, and a change to the preference from elsewhere sets the switch through
 * showOvertime, so the preference remains the one source of the state.
 */
#include "ui/settings/OvertimeSettings.h"

#include "platform/Preferences.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/settings/ReadingSettings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

OvertimeSettings::OvertimeSettings(Preferences& preferences, QWidget* parent)
    : QWidget(parent), m_preferences(preferences) {
    setFixedWidth(ReadingSettings::formWidth);
    auto* group = new QGroupBox(this);
    auto* column = new QVBoxLayout(group);
    m_overtime = new QCheckBox(tr("Count overtime while holding"), group);
    column->addWidget(m_overtime);
    auto* explanation =
        new QLabel(tr("While a section holds at zero, the clock shows how long it has run over."), group);
    explanation->setWordWrap(true);
    Typography::apply(explanation, TextStyle::Callout);
    TextTone::translucent(explanation, 0.8);
    column->addWidget(explanation);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);

    // The stored value is shown before the switch is connected.
    showOvertime();
    connect(m_overtime, &QCheckBox::toggled, this, [this](bool on) { m_preferences.setCountOvertime(on); });
    connect(&m_preferences, &Preferences::countOvertimeChanged, this, &OvertimeSettings::showOvertime);
}

void OvertimeSettings::showOvertime() {
    // Without the blocker, setChecked would emit toggled and store the preference again in answer
    // to its own change.
    const QSignalBlocker blocker(m_overtime);
    m_overtime->setChecked(m_preferences.countOvertime());
}
