/*
 * Tests the whole application through its windows: their size and place, the first load, how
 * settings and playback affect each other, appearance, focus, the order of teardown and the take
 * file. Each test builds its own AppFixture, so no library, preference or window state carries
 * over from another. Tests that need the script call showLoaded, which returns once loading has
 * ended; those that look only at the windows do without it. The helpers at the top find a screen
 * by name and the controls that have to fit the window.
 */
#include "tests/app/AppFixture.h"

#include "core/TakeJson.h"
#include "library/TakeLog.h"
#include "platform/WindowAppearance.h"
#include "platform/WindowPlacement.h"
#include "remote/ObsConnection.h"
#include "tests/support/FakeClock.h"
#include "ui/library/LibrarySectionList.h"
#include "ui/settings/ObsSettings.h"
#include "ui/settings/ReadingSettings.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/window/WindowMenus.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Judges by the window background, whose lightness runs from 0 to 255: a grey of 40 counts as
// dark, white at 255 does not.
bool isDark(const QWidget& widget) {
    return widget.palette().color(QPalette::Window).lightness() < 100;
}

// One of the offscreen screens the GUI tests run with (tests/data/screens.json).
QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    // Null lets a test assert that the screen exists before it relies on the screen's
    // measurements.
    return nullptr;
}

// The controls a user presses or moves, outside the sections list (whose rows scroll under its edges).
QList<QWidget*> controls(const MainWindow& window) {
    QList<QWidget*> found;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QAbstractSlider*>(widget) || qobject_cast<QComboBox*>(widget);
        // isVisibleTo leaves out controls hidden within the window, whether or not the window
        // itself is showing. A QScrollBar is a QAbstractSlider too and has to be taken out again.
        // Where the parent is the window itself the grandparent may be null, which qobject_cast
        // passes on as null.
        if (control && widget->isVisibleTo(&window) && !qobject_cast<QScrollBar*>(widget) &&
            !qobject_cast<LibrarySectionList*>(widget->parentWidget()->parentWidget()))
            found << widget;
    }
    return found;
}

} // namespace

TEST(Application, MainWindowOpensAt1140By820WhereTheScreenHasRoom) {
    AppFixture f;
    f.app->show();
    EXPECT_EQ(f.window().windowTitle(), u"Pacewell"_s);
    EXPECT_EQ(f.window().size(), QSize(1140, 820));
    EXPECT_EQ(f.window().centralWidget()->minimumWidth(), 920);
    // The window's own hint may add to the centre's minimum but must not fall below it.
    EXPECT_GE(f.window().minimumSizeHint().width(), 920);
    EXPECT_EQ(f.window().splitter()->count(), 2);
}

// On a small screen the first window fits the screen's free area; at its minimum size it fits such a
// screen less a desktop's panel and a title bar, with every control wholly inside it and the clock drawn
// no larger than its room.
TEST(Application, TheFirstWindowAndItsMinimumFitASmallScreen) {
    constexpr int panel = 44;
    for (const QString& name : {u"1280x720"_s, u"1366x768"_s}) {
        SCOPED_TRACE(name.toStdString());
        QScreen* screen = screenNamed(name);
        ASSERT_NE(screen, nullptr);
        AppFixture f;
        MainWindow& window = f.window();
        // Screen and position are set while the window is still hidden, so that its first showing
        // happens on the small screen.
        window.setScreen(screen);
        window.move(screen->availableGeometry().topLeft());
        f.showLoaded();
        EXPECT_TRUE(screen->availableGeometry().contains(window.frameGeometry()))
            << window.frameGeometry().height() << " high";

        const QMargins frame = WindowPlacement::assumedFrame();
        const QSize minimum = window.minimumSizeHint();
        // On the screen 720 high, the minimum height and the assumed frame together may take at
        // most 676, which leaves the 44 of the panel.
        EXPECT_LE(minimum.height() + frame.top() + frame.bottom() + panel, screen->geometry().height());
        EXPECT_LE(minimum.width() + frame.left() + frame.right(), screen->geometry().width());
        window.resize(minimum);
        // Lets the layout settle at the new size before the controls are measured.
        QCoreApplication::processEvents();
        // Each control's corner is mapped into the window's coordinates, because its own position
        // is relative to its parent.
        for (QWidget* control : controls(window))
            EXPECT_TRUE(window.rect().contains(QRect(control->mapTo(&window, QPoint()), control->size())))
                << control->accessibleName().toStdString();
        auto* clock = window.findChild<ClockDisplay*>();
        // The font's height times the scale is the height drawn; one pixel is allowed for
        // rounding. The next check keeps the clock from being squeezed below half its unscaled
        // height.
        EXPECT_LE(clock->scale() * QFontMetricsF(clock->font()).height(), clock->height() + 1);
        EXPECT_GE(clock->height(), QFontMetricsF(clock->font()).height() / 2);
    }
}

TEST(Application, FirstShowCopiesStoredAutoAdvanceThenLoads) {
    // The stored value is the opposite of what the store starts with, so the moment of copying can
    // be seen.
    AppFixture f(QByteArray(), [](Preferences& stored) { stored.setAutoAdvance(false); });
    EXPECT_TRUE(f.store().loading());
    EXPECT_TRUE(f.store().autoAdvance()); // nothing is copied before the window shows
    f.showLoaded();
    EXPECT_FALSE(f.store().autoAdvance());
    ASSERT_EQ(f.store().recordings().size(), 1); // a first run holds the example
    EXPECT_NE(f.store().recording(), nullptr);
    EXPECT_EQ(f.store().stateLabel(), u"Ready"_s);
}

TEST(Application, OpeningSettingsPausesARunningCountdownOnTheSameStore) {
    AppFixture f;
    f.showLoaded();
    f.app->showSettings();
    EXPECT_EQ(f.store().stateLabel(), u"Ready"_s); // nothing ran: nothing changes
    f.app->settingsWindow()->close();

    f.store().toggle();
    ASSERT_TRUE(f.store().running());
    // Remembered to tell a pause from a reset: the section must stay the same and still have time
    // left.
    const int index = f.store().index();
    f.app->showSettings();
    EXPECT_FALSE(f.store().running());
    EXPECT_EQ(f.store().stateLabel(), u"Paused"_s);
    EXPECT_EQ(f.store().actionLabel(), u"Resume"_s);
    EXPECT_EQ(f.store().index(), index);
    EXPECT_GT(f.store().remaining(), 0);

    // Showing it again once closed pauses again.
    f.app->settingsWindow()->close();
    // The settings window exists by now, so this pause has to come from showing it and not from
    // creating it.
    f.store().toggle();
    f.app->showSettings();
    EXPECT_FALSE(f.store().running());
}

TEST(Application, AutoAdvanceSwitchPausesPlaybackThenCopiesTheValue) {
    AppFixture f;
    f.showLoaded();
    f.app->showSettings();
    // Playback starts with the settings already open, so the pause checked below can only come
    // from the switch.
    f.store().toggle();
    ASSERT_TRUE(f.store().running());
    f.app->settingsWindow()->form()->autoAdvanceSwitch()->click();
    EXPECT_FALSE(f.store().running());
    EXPECT_FALSE(f.store().autoAdvance());
    EXPECT_FALSE(f.preferences().autoAdvance());
    // The second click shows that the switch works in both directions.
    f.app->settingsWindow()->form()->autoAdvanceSwitch()->click();
    EXPECT_TRUE(f.store().autoAdvance());
}

TEST(Application, AppearanceSwitchesBothWindowsAtOnce) {
    AppFixture f;
    f.showLoaded();
    f.app->showSettings();
    SettingsWindow* settings = f.app->settingsWindow();
    QComboBox* picker = settings->form()->appearancePicker();
    struct Case {
        QString option;
        bool dark;
    };
    // Going back to Dark at the end checks the change from light to dark, whatever the desktop's
    // own scheme was at the start.
    for (const Case& c : {Case{u"Dark"_s, true}, Case{u"Light"_s, false}, Case{u"Dark"_s, true}}) {
        picker->setCurrentIndex(picker->findText(c.option));
        EXPECT_EQ(isDark(f.window()), c.dark) << c.option.toStdString();
        EXPECT_EQ(isDark(*settings), c.dark) << c.option.toStdString();
        // A menu is a popup window of its own, so its palette is checked apart from the main
        // window's.
        EXPECT_EQ(isDark(*f.window().menuBar()->actions().first()->menu()), c.dark) << c.option.toStdString();
    }
    // Following the system means holding no scheme at all: both windows return to the
    // application's palette.
    picker->setCurrentIndex(picker->findText(u"System"_s));
    EXPECT_EQ(f.window().palette(), QApplication::palette());
    EXPECT_EQ(settings->palette(), QApplication::palette());
    EXPECT_EQ(f.window().appearance()->scheme(), std::nullopt);
}

TEST(Application, SettingsWindowIsOneFixedWidthAndDoesNotKeepTheProgramRunning) {
    AppFixture f;
    f.app->showSettings();
    SettingsWindow* settings = f.app->settingsWindow();
    EXPECT_EQ(settings->width(), 420);
    // Qt leaves windows without this attribute out when it decides whether the last one has
    // closed, so open settings cannot keep the program alive.
    EXPECT_FALSE(settings->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_TRUE(f.window().testAttribute(Qt::WA_QuitOnClose));
}

// Settings open centred on the main window and inside its screen, however tall their sections grow.
TEST(Application, SettingsOpenCentredOnTheWindowAndScrollWhereTheScreenIsShort) {
    QScreen* small = screenNamed(u"1280x720"_s);
    ASSERT_NE(small, nullptr);
    const QRect area = small->availableGeometry();
    AppFixture f;
    f.window().setScreen(small);
    f.window().move(area.topLeft() + QPoint(60, 0));
    f.showLoaded();
    f.app->showSettings();
    SettingsWindow* settings = f.app->settingsWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    const QPoint offCentre = settings->frameGeometry().center() - f.window().frameGeometry().center();
    // Manhattan length adds the horizontal and vertical distances: 2 and 2 pass, 3 and 2 do not.
    // The slack covers rounding.
    EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << ", " << offCentre.y();
    EXPECT_TRUE(area.contains(settings->frameGeometry()));
    auto* scroll = settings->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    settings->close();
    // On a tall screen every section is in view at once.
    f.window().setScreen(screenNamed(u"1920x1200"_s));
    f.window().move(QPoint(60, 40));
    f.app->showSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    // The bar's maximum is the distance that can be scrolled, so 0 means that the content fits.
    EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "everything in view";
    settings->close();
    f.window().setScreen(small);
    f.window().move(area.topLeft() + QPoint(60, 0));

    // This section alone is as tall as the screen's free area, so together with the others it
    // cannot fit: the content has to scroll while the frame stays inside the screen.
    auto* tall = new QWidget;
    tall->setMinimumHeight(area.height());
    settings->addSection(tall);
    f.app->showSettings();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings));
    EXPECT_TRUE(area.contains(settings->frameGeometry())) << settings->frameGeometry().height() << " high";
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
}

// With the settings window in front the main window's commands are disabled, which pushes the focus off
// the focused one; back in front, the main window has it where it was.
TEST(Application, TheFocusComesBackFromTheSettingsWindow) {
    AppFixture f;
    f.showLoaded();
    QAbstractButton* edit = nullptr;
    for (auto* button : f.window().findChildren<QPushButton*>())
        if (button->text() == u"Edit"_s)
            edit = button;
    ASSERT_NE(edit, nullptr);
    edit->setFocus(Qt::TabFocusReason);
    f.app->showSettings();
    AppFixture::activate(f.app->settingsWindow());
    // Without this the test would prove nothing, since a button that stays enabled could simply
    // keep its focus.
    ASSERT_FALSE(edit->isEnabled());
    EXPECT_NE(f.window().focusWidget(), edit);
    f.app->settingsWindow()->close();
    AppFixture::activate(&f.window());
    // The focus may return a little after the window becomes active, so it is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == edit; }, 1000));
}

// However often it is opened, the settings window holds its sections once; it goes before the OBS
// connection that its OBS section edits.
TEST(Application, SettingsHoldOneObsSectionAndGoBeforeTheConnection) {
    AppFixture f;
    f.showLoaded();
    for (int opening = 0; opening < 3; ++opening) {
        f.app->showSettings();
        f.app->settingsWindow()->close();
    }
    EXPECT_EQ(f.app->settingsWindow()->findChildren<ObsSettings*>().size(), 1);
    QStringList gone;
    QObject::connect(f.app->settingsWindow(), &QObject::destroyed, [&] { gone << u"settings"_s; });
    QObject::connect(&f.app->obsConnection(), &QObject::destroyed, [&] { gone << u"connection"_s; });
    // Ends the application while the list is still there for both lambdas to write to; destroyed
    // is emitted as each object goes, so the list holds the real order.
    f.app.reset();
    EXPECT_EQ(gone.join(u", "_s).toStdString(), "settings, connection");
}

TEST(Application, ASecondStartRestoresAMinimisedWindowAndKeepsItsSize) {
    struct Case {
        Qt::WindowStates before;
        Qt::WindowStates after;
    };
    // Only the minimised flag may go: a window both maximised and minimised comes back maximised,
    // not at its normal size.
    for (const Case& c : {Case{Qt::WindowMaximized, Qt::WindowMaximized}, Case{Qt::WindowMinimized, {}},
                          Case{Qt::WindowMaximized | Qt::WindowMinimized, Qt::WindowMaximized}}) {
        SCOPED_TRACE(int(c.before));
        AppFixture f;
        f.app->show();
        f.window().setWindowState(c.before);
        f.app->bringToFront();
        // The active flag depends on the focus at that moment and is masked out of the comparison.
        EXPECT_EQ(f.window().windowState() & ~Qt::WindowActive, c.after);
        EXPECT_TRUE(f.window().isVisible());
    }
}

// A run that completes is appended to the take file beside the library; quitting in the middle of one
// ends it there and appends it too, before the program is gone. The library file is never touched.
TEST(Application, TakesReachTheTakeFileOnCompletionAndOnQuit) {
    // Playback counts on this clock, so time passes only where the test advances it and the
    // durations are exact.
    FakeClock clock(100);
    AppFixture f({}, {}, std::nullopt, clock.function());
    f.showLoaded();
    const QString takesPath = TakeLog::pathBeside(f.library.path());
    const Recording* script = f.store().recording();
    ASSERT_NE(script, nullptr);
    qint64 total = 0;
    for (const Cue& cue : script->cues)
        total += cue.seconds;
    // Each take ends in a line break, so counting breaks counts takes. A file not yet written
    // counts as 0, which lets the waits below poll from the start.
    const auto linesInFile = [&] {
        QFile file(takesPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count('\n') : 0;
    };

    f.store().toggle();
    // One second beyond the sum of all sections, so that a single tick has to carry the run to its
    // end.
    clock.advance(double(total) + 1);
    f.store().tick();
    ASSERT_TRUE(f.store().finished());
    EXPECT_TRUE(QTest::qWaitFor([&] { return linesInFile() == 1; }));

    f.store().toggle(); // replays: a new take
    clock.advance(3);
    f.store().tick();
    // The signal is private to QCoreApplication and is therefore invoked by name; the direct call
    // runs directly connected handlers at once, without ending the test program.
    QMetaObject::invokeMethod(qApp, "aboutToQuit", Qt::DirectConnection);
    EXPECT_TRUE(QTest::qWaitFor([&] { return linesInFile() == 2; }));
    QFile file(takesPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Index 1 is the second take. Were it missing, value would give an empty array instead of
    // reading out of range.
    const auto last = TakeJson::decode(file.readAll().split('\n').value(1));
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->end, TakeEnd::Quit);
    // The replay began after the first advance, so only the 3 seconds since then count.
    EXPECT_DOUBLE_EQ(last->duration(), 3);
}
