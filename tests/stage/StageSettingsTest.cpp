/*
 * Drives the stage settings form against temporary preferences and a fake list of screens, with no
 * main window or library. Each test makes the preferences and the screens first and the form last,
 * so the form is destroyed before what it was given. A test then changes one side, a control, a
 * preference or the connected screens, and reads the result from the other. No events are
 * processed in between, so each update has to arrive within the call that causes it.
 */
#include "ui/settings/StageSettings.h"
#include "tests/stage/StageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>

using namespace Qt::Literals::StringLiterals;
using Key = Preferences::Key;

namespace {

QStringList itemsOf(const QComboBox* picker) {
    QStringList items;
    for (int i = 0; i < picker->count(); ++i)
        items << picker->itemText(i);
    return items;
}

} // namespace

// The screens by name and size, behind the automatic choice; a choice is stored as the screen's name,
// and one whose screen is not connected stays chosen, marked as such, as screens come and go.
TEST(StageSettings, TheScreensAreListedByNameAndAChoiceIsKept) {
    const auto preferences = Preferences::createTemporary();
    FakeScreens screens;
    // Set before the form exists, so its first list has a known order: automatic at 0, Desk at 1,
    // Stage at 2.
    screens.show({screenNamed(u"Desk"_s), screenNamed(u"Stage"_s)});
    StageSettings form(*preferences, screens);
    QComboBox* picker = form.screenPicker();
    EXPECT_EQ(picker->accessibleName(), u"Stage view screen"_s);
    EXPECT_EQ(itemsOf(picker), (QStringList{u"Automatic (not the main window's)"_s, u"Desk (1280 × 800)"_s,
                                            u"Stage (1920 × 1080)"_s}));
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_FALSE(preferences->isStored(Key::StageScreen));

    // A index set from code emits currentIndexChanged but not activated, so storing cannot depend
    // on a user's click.
    picker->setCurrentIndex(2);
    EXPECT_EQ(preferences->stageScreen(), u"Stage"_s);
    screens.show({screenNamed(u"Desk"_s)});
    EXPECT_EQ(itemsOf(picker), (QStringList{u"Automatic (not the main window's)"_s, u"Desk (1280 × 800)"_s,
                                            u"Stage (not connected)"_s}));
    EXPECT_EQ(picker->currentText(), u"Stage (not connected)"_s);
    EXPECT_EQ(preferences->stageScreen(), u"Stage"_s) << "redrawing the list stores nothing";
    // Side now comes before Stage, which moves from index 2 to 3: the selection has to follow the
    // stored name, not the position.
    screens.show({screenNamed(u"Desk"_s), screenNamed(u"Side"_s), screenNamed(u"Stage"_s)});
    EXPECT_EQ(picker->currentText(), u"Stage (1920 × 1080)"_s);
}

// The other controls store their preferences as they change; the guide's height waits for the guide.
TEST(StageSettings, TheTextTheMirrorAndTheGuideAreStoredAsTheyChange) {
    const auto preferences = Preferences::createTemporary();
    FakeScreens screens;
    StageSettings form(*preferences, screens);
    EXPECT_EQ(form.textSizeLabel()->text(), u"Stage text size: 44 pt"_s);
    EXPECT_EQ(form.guideSwitch()->text(), u"Reading guide at 33 %"_s);
    EXPECT_FALSE(form.mirrorSwitch()->isChecked());
    EXPECT_FALSE(form.guideSwitch()->isChecked());
    // The height is shown in the switch's text even while its slider is disabled.
    EXPECT_FALSE(form.guideHeightSlider()->isEnabled());

    form.textSizeSlider()->setValue(60);
    form.mirrorSwitch()->setChecked(true);
    form.guideSwitch()->setChecked(true);
    form.guideHeightSlider()->setValue(50);
    EXPECT_EQ(preferences->stageTextSize(), 60.0);
    EXPECT_TRUE(preferences->stageMirror());
    EXPECT_TRUE(preferences->readingGuide());
    EXPECT_EQ(preferences->guideHeight(), 50);
    EXPECT_TRUE(form.guideHeightSlider()->isEnabled());
    EXPECT_EQ(form.textSizeLabel()->text(), u"Stage text size: 60 pt"_s);
    EXPECT_EQ(form.guideSwitch()->text(), u"Reading guide at 50 %"_s);

    // Changed elsewhere, shown here.
    preferences->setValue(Key::ReadingGuide, false);
    // The switch and the slider it enables both follow the preference, with no control touched.
    EXPECT_FALSE(form.guideSwitch()->isChecked());
    EXPECT_FALSE(form.guideHeightSlider()->isEnabled());
}
