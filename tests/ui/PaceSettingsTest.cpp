/*
 * Checks that the pace form, the stored preferences and the SpeakingPace behind the estimates
 * agree while the rate is set by hand and then given back.
 */
#include "ui/settings/PaceSettings.h"
#include "library/SpeakingPace.h"
#include "tests/library/StoreHarness.h"
#include "tests/ui/WindowParts.h"

#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Key = Preferences::Key;

// The rate in use and where it comes from; set by hand, the estimates follow at once, and turning it off
// goes back to what the takes say.
TEST(PaceSettings, ShowsTheRateInUseAndSetsItByHand) {
    StoreHarness h;
    QWidget window;
    WindowParts parts(*h.store, h.library.path(), h.clock.function(), &window);
    SpeakingPace& pace = parts.flows.pace();
    // The form gets the same pace object that the test asks for estimates, so a change in the form
    // shows in secondsToSay() at once.
    PaceSettings form(*parts.preferences, pace);
    EXPECT_EQ(form.rateLine()->text(),
              u"In use: 150 words a minute, the usual pace until your takes tell yours."_s);
    EXPECT_FALSE(form.byHandSwitch()->isChecked());
    EXPECT_FALSE(form.rateField()->isEnabled());
    EXPECT_EQ(form.rateField()->value(), 150);

    form.byHandSwitch()->setChecked(true);
    form.rateField()->setValue(120);
    EXPECT_TRUE(parts.preferences->speakingRateByHand());
    EXPECT_EQ(parts.preferences->speakingRate(), 120);
    EXPECT_TRUE(form.rateField()->isEnabled());
    EXPECT_EQ(form.rateLine()->text(), u"In use: 120 words a minute, as you set it."_s);
    // Six words at 120 a minute take 6 / 120 × 60 = 3 seconds.
    EXPECT_DOUBLE_EQ(pace.secondsToSay(u"one two three four five six"_s), 3);

    // There are no takes here, so the rate goes back to the usual 150, not the 120 entered last: 6
    // / 150 × 60 = 2.4 seconds.
    form.byHandSwitch()->setChecked(false);
    EXPECT_EQ(pace.rate().source, SpeakingRate::Source::Usual);
    EXPECT_DOUBLE_EQ(pace.secondsToSay(u"one two three four five six"_s), 2.4);
}
