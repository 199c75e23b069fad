/*
 * Shows the speaking pace in use and lets the user set one by hand. The two halves have separate
 * sources: the sentence at the top comes from the SpeakingPace object, the switch and the number
 * from the preferences. Editing the controls writes to the preferences only; the sentence changes
 * when the pace object reports a new rate.
 */
#include "ui/settings/PaceSettings.h"

#include "library/SpeakingPace.h"
#include "platform/Preferences.h"
#include "ui/settings/ReadingSettings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

using Key = Preferences::Key;

namespace {

constexpr int slowestRate = 60;
constexpr int fastestRate = 300;
constexpr int rowSpacing = 12;

} // namespace

PaceSettings::PaceSettings(Preferences& preferences, const SpeakingPace& pace, QWidget* parent)
    : QWidget(parent), m_preferences(preferences), m_pace(pace) {
    // The show methods write to widgets that build creates, so it must run first.
    build();
    showRate();
    showPreferences();
    connect(m_byHand, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::SpeakingRateByHand, on); });
    // The rate is stored whenever the number changes, without waiting for the field to be left.
    connect(m_wordsPerMinute, &QSpinBox::valueChanged, this,
            [this](int rate) { m_preferences.setValue(Key::SpeakingRate, rate); });
    connect(&m_preferences, &Preferences::changed, this, [this](Key key) {
        // Other preferences do not affect these controls, so their changes are passed over.
        if (key == Key::SpeakingRateByHand || key == Key::SpeakingRate)
            showPreferences();
    });
    connect(&m_pace, &SpeakingPace::rateChanged, this, &PaceSettings::showRate);
}

void PaceSettings::build() {
    setFixedWidth(ReadingSettings::formWidth);
    auto* group = new QGroupBox(tr("Speaking pace"), this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(rowSpacing);
    m_rate = new QLabel(group);
    m_rate->setTextFormat(Qt::PlainText);
    m_rate->setWordWrap(true);
    form->addRow(m_rate);
    m_byHand = new QCheckBox(tr("Set by hand"), group);
    m_byHand->setToolTip(tr("The editor shows how long each section's text takes to say at this pace."));
    m_wordsPerMinute = new QSpinBox(group);
    m_wordsPerMinute->setRange(slowestRate, fastestRate);
    m_wordsPerMinute->setSuffix(tr(" words a minute"));
    m_wordsPerMinute->setAccessibleName(tr("Words a minute"));
    form->addRow(m_byHand, m_wordsPerMinute);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void PaceSettings::showRate() {
    const SpeakingRate& rate = m_pace.rate();
    // Rounds to the nearest whole number: 142.6 is shown as 143.
    const int perMinute = int(std::lround(rate.wordsPerMinute));
    switch (rate.source) {
    case SpeakingRate::Source::Usual:
        m_rate->setText(
            tr("In use: %1 words a minute, the usual pace until your takes tell yours.").arg(perMinute));
        break;
    case SpeakingRate::Source::Takes:
        // One section has its own wording without a count; any other number is filled in as %2,
        // after the rate has taken %1.
        m_rate->setText(rate.sections == 1
                            ? tr("In use: %1 words a minute, your pace in one section of your recent takes.")
                                  .arg(perMinute)
                            : tr("In use: %1 words a minute, your pace in %2 sections of your recent takes.")
                                  .arg(perMinute)
                                  .arg(rate.sections));
        break;
    case SpeakingRate::Source::ByHand:
        m_rate->setText(tr("In use: %1 words a minute, as you set it.").arg(perMinute));
        break;
    }
}

void PaceSettings::showPreferences() {
    // Both controls would otherwise store what they are given here. The spin box holds values
    // within 60 to 300, so a stored rate of 400 would show as 300, and the blocker keeps that 300
    // from being written back.
    const QSignalBlocker byHandBlocker(m_byHand), rateBlocker(m_wordsPerMinute);
    const bool byHand = m_preferences.speakingRateByHand();
    m_byHand->setChecked(byHand);
    m_wordsPerMinute->setValue(m_preferences.speakingRate());
    // With the switch off, the stored rate stays visible but cannot be edited.
    m_wordsPerMinute->setEnabled(byHand);
}
