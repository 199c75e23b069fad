#include "tests/stage/StageFixture.h"

#include <QApplication>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

namespace {

void activate(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("window did not become active");
}

} // namespace

// In front, the stage view passes Space and Alt+arrows on to the window's commands, and the same
// shortcut or Escape closes it; the menu item's tick follows.
TEST(StageKeys, TheWindowsKeysWorkWhileItIsInFront) {
    StageViewFixture f;
    f.open();
    EXPECT_TRUE(f.command()->isChecked());
    QWidget* stage = f.stage().window();
    activate(stage);
    QTest::keyClick(stage, Qt::Key_Space);
    EXPECT_TRUE(f.store->running());
    QTest::keyClick(stage, Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(f.store->index(), 1);
    QTest::keyClick(stage, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(f.store->index(), 0);
    QTest::keyClick(stage, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_FALSE(f.stage().isOpen());
    EXPECT_FALSE(f.command()->isChecked());

    f.open();
    activate(f.stage().window());
    QTest::keyClick(f.stage().window(), Qt::Key_Escape);
    EXPECT_FALSE(f.stage().isOpen());
    EXPECT_FALSE(f.command()->isChecked());
}

// Asked for from a window of ours, the view takes the keyboard so that Escape closes it; asked for while
// another program has it (a remote), it opens without taking it.
TEST(StageKeys, ItTakesTheKeyboardOnlyFromAWindowOfOurs) {
    StageViewFixture f;
    f.open();
    EXPECT_FALSE(f.stage().window()->testAttribute(Qt::WA_ShowWithoutActivating));
    f.command()->trigger();
    ASSERT_FALSE(f.stage().isOpen());

    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    f.command()->trigger();
    ASSERT_TRUE(f.stage().isOpen());
    EXPECT_TRUE(f.stage().window()->testAttribute(Qt::WA_ShowWithoutActivating));
}
