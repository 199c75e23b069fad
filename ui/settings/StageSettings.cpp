/*
 * Edits the stage view's preferences in one form and keeps that form in step with the stored
 * values. A control's change is written straight to Preferences; a change reported by Preferences
 * or Screens comes back through showScreens or showPreferences, which redraw the controls with
 * their signals blocked. That blocking stops a redraw from being stored as if the user had made
 * it.
 */
#include "ui/settings/StageSettings.h"

#include "platform/Preferences.h"
#include "platform/Screens.h"
#include "ui/settings/ReadingSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using Key = Preferences::Key;

namespace {

// The slider's range in points; showPreferences clamps the stored size to it before moving the
// slider.
constexpr int smallestTextSize = 24;
constexpr int largestTextSize = 96;
// In percent, the unit showPreferences prints beside the guide.
constexpr int lowestGuide = 10;
constexpr int highestGuide = 90;
constexpr int rowSpacing = 12;

// Shared by both sliders, so that a single step moves either by 1 and a page step by 5. The name
// is what a screen reader announces, which matters most for the guide's height: its row has a
// check box where a label would be.
QSlider* slider(QWidget* parent, int lowest, int highest, const QString& name) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(lowest, highest);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setAccessibleName(name);
    return slider;
}

} // namespace

StageSettings::StageSettings(Preferences& preferences, Screens& screens, QWidget* parent)
    : QWidget(parent), m_preferences(preferences), m_screens(screens) {
    build();
    showScreens();
    showPreferences();
    // Connected last: setRange in build already lifts the text size from 0 to 24, and with the
    // slots in place that would be stored over the user's size.
    connectControls();
}

void StageSettings::build() {
    setFixedWidth(ReadingSettings::formWidth);
    auto* group = new QGroupBox(tr("Stage view"), this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setVerticalSpacing(rowSpacing);

    m_screen = new QComboBox(group);
    m_screen->setAccessibleName(tr("Stage view screen"));
    form->addRow(tr("Screen"), m_screen);
    m_textSize = slider(group, smallestTextSize, largestTextSize, tr("Stage text size"));
    m_textSizeLabel = new QLabel(group);
    m_textSizeLabel->setBuddy(m_textSize);
    form->addRow(m_textSizeLabel, m_textSize);
    m_mirror = new QCheckBox(tr("Mirror for teleprompter glass"), group);
    form->addRow(m_mirror);
    // The guide and its height share a row, so that the settings stay short.
    m_guide = new QCheckBox(group);
    m_guide->setAccessibleName(tr("Reading guide"));
    m_guide->setToolTip(tr("While a section runs, its text moves up past the guide at the pace that fits it "
                           "into the section's time."));
    m_guideHeight = slider(group, lowestGuide, highestGuide, tr("Guide height"));
    form->addRow(m_guide, m_guideHeight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
}

void StageSettings::connectControls() {
    // Stores the screen's name from the item's data, not the visible text, which also carries the
    // size or a note that the screen is not connected.
    connect(m_screen, &QComboBox::currentIndexChanged, this,
            [this] { m_preferences.setValue(Key::StageScreen, m_screen->currentData().toString()); });
    connect(m_textSize, &QSlider::valueChanged, this,
            [this](int points) { m_preferences.setValue(Key::StageTextSize, double(points)); });
    connect(m_mirror, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::StageMirror, on); });
    connect(m_guide, &QCheckBox::toggled, this,
            [this](bool on) { m_preferences.setValue(Key::ReadingGuide, on); });
    connect(m_guideHeight, &QSlider::valueChanged, this,
            [this](int percent) { m_preferences.setValue(Key::GuideHeight, percent); });
    // The screen list is rebuilt only for its own key, the other controls are redrawn together,
    // and keys not shown here are ignored.
    connect(&m_preferences, &Preferences::changed, this, [this](Key key) {
        if (key == Key::StageScreen)
            showScreens();
        else if (key == Key::StageTextSize || key == Key::StageMirror || key == Key::ReadingGuide ||
                 key == Key::GuideHeight)
            showPreferences();
    });
    connect(&m_screens, &Screens::changed, this, &StageSettings::showScreens);
}

// The connected screens by name and size; a chosen screen that is not connected stays chosen, and says so.
void StageSettings::showScreens() {
    // The stored choice is read after the list is refilled. Unblocked, clear() and the first
    // addItem would change the current index and store an empty name over it.
    const QSignalBlocker blocker(m_screen);
    m_screen->clear();
    m_screen->addItem(tr("Automatic (not the main window's)"), QString());
    for (const QScreen* screen : m_screens.all()) {
        const QSize size = screen->size();
        m_screen->addItem(
            tr("%1 (%2 × %3)").arg(m_screens.nameOf(screen)).arg(size.width()).arg(size.height()),
            m_screens.nameOf(screen));
    }
    const QString chosen = m_preferences.stageScreen();
    // Without a row of its own, a stored name that matches no connected screen would fall back to
    // the first row and show as Automatic.
    if (!chosen.isEmpty() && m_screen->findData(chosen) < 0)
        m_screen->addItem(tr("%1 (not connected)").arg(chosen), chosen);
    m_screen->setCurrentIndex(std::max(0, m_screen->findData(chosen)));
}

void StageSettings::showPreferences() {
    const double points = m_preferences.stageTextSize();
    m_textSizeLabel->setText(
        tr("Stage text size: %1 pt").arg(QString::number(std::trunc(points) + 0.0, 'f', 0)));
    const bool guide = m_preferences.readingGuide();
    const int height = m_preferences.guideHeight();
    m_guide->setText(tr("Reading guide at %1 %").arg(height));
    // These last to the end of the function, so that a clamped or truncated value is shown but not
    // written back.
    const QSignalBlocker sizeBlocker(m_textSize), mirrorBlocker(m_mirror), guideBlocker(m_guide),
        heightBlocker(m_guideHeight);
    // Clamped while still a double, since converting a value too large for an int is undefined. A
    // size of 30.7 sets 30; a size of 120 puts the slider at 96 while the label says 120 pt.
    m_textSize->setValue(
        int(std::clamp(std::trunc(points), double(smallestTextSize), double(largestTextSize))));
    m_mirror->setChecked(m_preferences.stageMirror());
    m_guide->setChecked(guide);
    m_guideHeight->setValue(height);
    // The height means nothing without the guide.
    m_guideHeight->setEnabled(guide);
}
