#include "tests/stage/StageFixture.h"

using namespace Qt::Literals::StringLiterals;

namespace {

QList<QScreen*> screensNamed(const QStringList& names) {
    QList<QScreen*> screens;
    for (const QString& name : names)
        screens << screenNamed(name);
    return screens;
}

void choose(Preferences& preferences, const QString& screen) {
    preferences.setValue(Preferences::Key::StageScreen, screen);
}

} // namespace

// Which screen the view opens on: the one chosen in the settings while it is connected, else another
// than the main window's (Desk) when there is one, else the main window's own.
TEST(StageScreens, ItOpensOnTheChosenScreenOrAnotherThanTheMainWindows) {
    struct Case {
        const char* name;
        QString chosen;
        QStringList connected;
        QString opensOn;
    };
    const Case cases[] = {
        {"none chosen", {}, {u"Desk"_s, u"Stage"_s, u"Side"_s}, u"Stage"_s},
        {"one chosen", u"Side"_s, {u"Desk"_s, u"Stage"_s, u"Side"_s}, u"Side"_s},
        {"the main window's own, chosen", u"Desk"_s, {u"Desk"_s, u"Stage"_s, u"Side"_s}, u"Desk"_s},
        {"the chosen one not connected", u"HDMI-9"_s, {u"Desk"_s, u"Side"_s}, u"Side"_s},
        {"a single screen", {}, {u"Desk"_s}, u"Desk"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageViewFixture f([&](Preferences& stored) { choose(stored, c.chosen); });
        f.fakeScreens->show(screensNamed(c.connected));
        f.open();
        EXPECT_EQ(f.stageScreen(), c.opensOn);
    }
}

// Screens going and coming while the view is open: it never stays where no screen is, never covers the
// main window's screen in place of its own, and goes to the chosen screen when it comes back.
TEST(StageScreens, ItFollowsScreensAsTheyComeAndGo) {
    struct Case {
        const char* name;
        QString chosen;
        QStringList before, after;
        QString shownOn; // empty: closed
    };
    const Case cases[] = {
        {"its screen gone, another left",
         {},
         {u"Desk"_s, u"Stage"_s, u"Side"_s},
         {u"Desk"_s, u"Side"_s},
         u"Side"_s},
        {"its screen gone, only the main window's left", {}, {u"Desk"_s, u"Stage"_s}, {u"Desk"_s}, {}},
        {"another screen gone", {}, {u"Desk"_s, u"Stage"_s, u"Side"_s}, {u"Desk"_s, u"Stage"_s}, u"Stage"_s},
        {"a second screen connected", {}, {u"Desk"_s}, {u"Desk"_s, u"Side"_s}, u"Side"_s},
        {"a third screen connected",
         {},
         {u"Desk"_s, u"Side"_s},
         {u"Desk"_s, u"Stage"_s, u"Side"_s},
         u"Side"_s},
        {"the chosen screen back",
         u"Stage"_s,
         {u"Desk"_s, u"Side"_s},
         {u"Desk"_s, u"Stage"_s, u"Side"_s},
         u"Stage"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StageViewFixture f([&](Preferences& stored) { choose(stored, c.chosen); });
        f.fakeScreens->show(screensNamed(c.before));
        f.open();
        f.fakeScreens->show(screensNamed(c.after));
        EXPECT_EQ(f.stageScreen(), c.shownOn);
        EXPECT_EQ(f.stage().isOpen(), !c.shownOn.isEmpty());
        EXPECT_EQ(f.command()->isChecked(), !c.shownOn.isEmpty());
    }
}

// Choosing another screen in the settings moves the open view there at once.
TEST(StageScreens, AnotherChoiceMovesTheOpenView) {
    StageViewFixture f;
    f.open();
    ASSERT_EQ(f.stageScreen(), u"Stage"_s);
    choose(*f.preferences, u"Side"_s);
    EXPECT_EQ(f.stageScreen(), u"Side"_s);
    choose(*f.preferences, {});
    EXPECT_EQ(f.stageScreen(), u"Side"_s) << "another than the main window's already";
}
