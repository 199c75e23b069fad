/*
 * Checks the reading form against temporary preferences. A choice made in a control is stored at
 * once, a change made elsewhere shows in the controls, and merely showing a value must not write
 * it. The stored text size may lie outside the slider's 18 to 40: scriptTextSize() then gives the
 * nearest end, while value() still gives what was stored. Several tests rest on that difference.
 */
#include "ui/settings/ReadingSettings.h"
#include "platform/Preferences.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace Qt::Literals::StringLiterals;

TEST(ReadingSettings, FirstRunShowsTheDefaultsAndStoresNothing) {
    const auto preferences = Preferences::createTemporary();
    ReadingSettings form(preferences.get());
    EXPECT_EQ(form.width(), 420);
    EXPECT_EQ(form.appearancePicker()->currentText(), u"System"_s);
    EXPECT_EQ(form.textSizeSlider()->value(), 25);
    EXPECT_EQ(form.textSizeLabel()->text(), u"Script text size: 25 pt"_s);
    EXPECT_TRUE(form.autoAdvanceSwitch()->isChecked());
    EXPECT_EQ(form.autoAdvanceSwitch()->text(), u"Advance sections automatically"_s);
    EXPECT_EQ(
        form.explanation()->text(),
        u"When off, each section holds at zero until you press Next. The last section waits for Finish."_s);
    // Filling the controls can set off their change signals. isStored() tells a default that is
    // merely read from one written by such a signal, which the values alone could not show.
    for (const auto& entry : Preferences::definitions())
        EXPECT_FALSE(preferences->isStored(entry.key));
}

TEST(ReadingSettings, PickerOffersTheThreeSchemesInOrderAndStoresTheirValues) {
    const auto preferences = Preferences::createTemporary();
    ReadingSettings form(preferences.get());
    QComboBox* picker = form.appearancePicker();
    EXPECT_EQ(picker->accessibleName(), u"Appearance"_s);
    const QList<std::pair<QString, QString>> options = {
        {u"System"_s, u"system"_s}, {u"Light"_s, u"light"_s}, {u"Dark"_s, u"dark"_s}};
    ASSERT_EQ(picker->count(), options.size());
    for (int i = 0; i < options.size(); ++i)
        EXPECT_EQ(picker->itemText(i), options[i].first);
    // Starts away from 0 because the picker already stands there, and setting the current index
    // again signals no change. Coming back to 0 last makes "system" a real choice that gets
    // stored.
    for (const int i : {2, 1, 0}) {
        picker->setCurrentIndex(i);
        EXPECT_EQ(preferences->appearance(), options[i].second);
    }
}

TEST(ReadingSettings, SliderKeepsWholePointsFrom18To40AndStoresAtOnce) {
    const auto preferences = Preferences::createTemporary();
    ReadingSettings form(preferences.get());
    QSlider* slider = form.textSizeSlider();
    EXPECT_EQ(slider->minimum(), 18);
    EXPECT_EQ(slider->maximum(), 40);
    EXPECT_EQ(slider->singleStep(), 1);
    slider->setValue(40);
    EXPECT_EQ(preferences->scriptTextSize(), 40.0);
    EXPECT_EQ(form.textSizeLabel()->text(), u"Script text size: 40 pt"_s);
    // The slider itself limits the value: 100 becomes 40, where it already stands, and 17 becomes
    // 18.
    slider->setValue(100);
    EXPECT_EQ(preferences->scriptTextSize(), 40.0);
    slider->setValue(17);
    EXPECT_EQ(preferences->scriptTextSize(), 18.0);
}

TEST(ReadingSettings, ShowsChangesMadeElsewhereWithoutWritingBack) {
    const auto preferences = Preferences::createTemporary();
    ReadingSettings form(preferences.get());
    preferences->setAutoAdvance(false);
    EXPECT_FALSE(form.autoAdvanceSwitch()->isChecked());
    preferences->setAppearance(u"dark"_s);
    EXPECT_EQ(form.appearancePicker()->currentText(), u"Dark"_s);
    // An unknown scheme shows as System, yet the stored name must survive: moving the picker to
    // match must not count as a choice.
    preferences->setAppearance(u"sepia"_s);
    EXPECT_EQ(form.appearancePicker()->currentText(), u"System"_s);
    EXPECT_EQ(preferences->appearance(), u"sepia"_s);

    // A size written outside the range reads, and shows, as the nearest end.
    preferences->setScriptTextSize(12.9);
    EXPECT_EQ(form.textSizeLabel()->text(), u"Script text size: 18 pt"_s);
    EXPECT_EQ(form.textSizeSlider()->value(), 18);
    EXPECT_EQ(preferences->scriptTextSize(), 18);
    // The label cuts the fraction off, so 33.7 shows as 33, not 34. The slider holds whole numbers
    // only, and its 33 must not replace the stored 33.7.
    preferences->setScriptTextSize(33.7);
    EXPECT_EQ(form.textSizeLabel()->text(), u"Script text size: 33 pt"_s);
    EXPECT_EQ(preferences->scriptTextSize(), 33.7);
}

TEST(ReadingSettings, ChoosingTheEndWhereAnOutOfRangeSizeSitsStoresIt) {
    struct Case {
        double stored;
        const char* act;
        double expected;
    };
    // With 12.9 stored the slider already stands at 18, so Left, Home or a click leaves its value
    // as it is and signals no change, yet 18 must be stored. Right is an ordinary step from 18 to
    // 19. At 55 the same holds for the upper end, 40.
    for (const Case& c :
         {Case{12.9, "Left", 18}, Case{12.9, "Home", 18}, Case{12.9, "Right", 19}, Case{55, "Right", 40},
          Case{55, "End", 40}, Case{12.9, "click", 18}, Case{55, "click", 40}}) {
        SCOPED_TRACE(std::string(c.act) + " at " + std::to_string(c.stored));
        const auto preferences = Preferences::createTemporary();
        preferences->setScriptTextSize(c.stored);
        ReadingSettings form(preferences.get());
        form.show();
        QSlider* slider = form.textSizeSlider();
        const QByteArray act(c.act);
        if (act == "click") {
            // Pressing the handle and letting go without moving it.
            QStyleOptionSlider option;
            // The slider's own method for filling this option is protected, so the fields that
            // place the handle are set by hand. A press beside the handle would land on the groove
            // and could move the value.
            option.initFrom(slider);
            option.orientation = slider->orientation();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = slider->sliderPosition();
            const QPoint handle =
                slider->style()
                    ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                    .center();
            QTest::mouseClick(slider, Qt::LeftButton, {}, handle);
        } else {
            const Qt::Key key = act == "Left"    ? Qt::Key_Left
                                : act == "Right" ? Qt::Key_Right
                                : act == "Home"  ? Qt::Key_Home
                                                 : Qt::Key_End;
            QTest::keyClick(slider, key);
        }
        // What is stored, not what reads: a size out of range already reads as the end.
        EXPECT_EQ(preferences->value(Preferences::Key::ScriptTextSize).toDouble(), c.expected);
        EXPECT_EQ(slider->value(), int(c.expected));
        EXPECT_EQ(form.textSizeLabel()->text(), ReadingSettings::textSizeText(c.expected));
    }
}

TEST(ReadingSettings, LabelShowsAnyStoredSizeAsAWholeNumber) {
    struct Case {
        double stored;
        QString shown;
    };
    // Fractions are cut towards zero, so -0.5 gives "0" without a sign and -3.9 gives "-3". 1e20
    // is beyond a 64-bit integer, and nan and inf have no whole number, so a plain cast to an
    // integer would not do.
    for (const Case& c : {Case{25.0, u"25"_s}, Case{-0.5, u"0"_s}, Case{-3.9, u"-3"_s},
                          Case{1e20, u"100000000000000000000"_s}, Case{std::nan(""), u"nan"_s},
                          Case{std::numeric_limits<double>::infinity(), u"inf"_s}})
        EXPECT_EQ(ReadingSettings::textSizeText(c.stored), u"Script text size: "_s + c.shown + u" pt"_s)
            << c.stored;
    // Only the start is compared, because a double cannot hold 1e300 exactly and its later digits
    // are not all zeros.
    EXPECT_TRUE(ReadingSettings::textSizeText(1e300).startsWith(u"Script text size: 1000000000"_s));

    // However long the label, the slider stays there to bring the size back.
    const auto preferences = Preferences::createTemporary();
    preferences->setScriptTextSize(1e300);
    ReadingSettings form(preferences.get());
    form.show();
    // The label now has over 300 digits and must not squeeze the slider out of the form.
    EXPECT_GE(form.textSizeSlider()->width(), 80);
}

TEST(ReadingSettings, ExplanationIsPrimaryAt80PercentInTheCalloutStyle) {
    const auto preferences = Preferences::createTemporary();
    QWidget window;
    // The window owns the form. Being declared after the preferences, it is destroyed first, so
    // the form never outlives the preferences it uses.
    auto* form = new ReadingSettings(preferences.get(), &window);
    const QLabel* explanation = form->explanation();
    // The small tolerance allows for the rounding of a colour's alpha, which is not kept as an
    // exact fraction.
    EXPECT_NEAR(explanation->palette().color(QPalette::WindowText).alphaF(), 0.8, 0.01);
    EXPECT_LT(explanation->font().pointSizeF(), QApplication::font().pointSizeF());
}
