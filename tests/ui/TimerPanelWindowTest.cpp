#include "library/TakeLog.h"
#include "library/Takes.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "platform/SystemColorScheme.h"
#include "platform/UndoStack.h"
#include "tests/ui/TimerPanelTestSupport.h"
#include "tests/ui/WindowServices.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WindowActions.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

// The main window with its timer panel, on a Store with a fake clock, playing Intro, Outro and Credits.
struct WindowHarness : StoreHarness, WindowServices {
    Takes takes{*store, clock.function(), TakeLog::pathBeside(library.path())};
    MainWindow window{*store, forWindow(takes), QFileInfo(library.path()).absolutePath()};
    QWidget* panel = window.findChild<TimerPanel*>(u"timerPanel"_s);

    WindowHarness() {
        Recording script = introOutro();
        script.cues.append(Cue{QUuid::createUuid(), u"Credits"_s, 30, u"Thanks."_s});
        library.writeBytes(RecordingJson::encodeList({script}));
        window.show();
        if (!QTest::qWaitFor([&] { return store->recording() != nullptr; }))
            qFatal("library did not load");
    }
};

} // namespace

// Choosing the other end-of-section rule while a countdown runs pauses it; the rule applies on resume.
TEST(TimerPanelWindow, ChangingTheEndOfSectionChoicePauses) {
    WindowHarness h;
    ASSERT_NE(h.panel, nullptr);
    buttonNamed(h.panel, u"Start"_s)->click();
    h.clock.set(110);
    ASSERT_TRUE(h.store->running());
    buttonNamed(h.panel, u"Hold at zero"_s)->click();
    EXPECT_FALSE(h.store->running());
    EXPECT_EQ(h.store->remaining(), 65);
    EXPECT_TRUE(showsText(h.panel, u"Paused"_s));
    ASSERT_NE(buttonNamed(h.panel, u"Resume"_s), nullptr);
    EXPECT_FALSE(h.store->autoAdvance());
}

// While a sheet of the window is open, the four buttons and the choice are disabled, and come back after.
TEST(TimerPanelWindow, ControlsAreDisabledWhileASheetIsOpen) {
    WindowHarness h;
    const QStringList names{u"Previous section"_s, u"Start"_s,        u"Next section"_s,
                            u"Restart script"_s,   u"Auto advance"_s, u"Hold at zero"_s};
    h.store->jump(1); // the middle section: every button has something to do
    for (const QString& name : names)
        EXPECT_TRUE(buttonNamed(h.panel, name)->isEnabled()) << name.toStdString();
    h.window.actions().action(WindowCommands::Command::FormatHelp)->trigger();
    ASSERT_TRUE(h.window.presentations().busy());
    for (const QString& name : names)
        EXPECT_FALSE(buttonNamed(h.panel, name)->isEnabled()) << name.toStdString();
    QDialog* sheet = h.window.findChild<QDialog*>();
    ASSERT_NE(sheet, nullptr);
    sheet->reject();
    for (const QString& name : names)
        EXPECT_TRUE(buttonNamed(h.panel, name)->isEnabled()) << name.toStdString();
}
