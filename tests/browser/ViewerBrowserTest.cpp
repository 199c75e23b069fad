/*
 * Opens the viewer page in a real browser beside the application's window and checks each side
 * against the other. The first test acts through the window's actions and reads the page; the
 * second also presses the page's buttons and reads the store. Changes reach the page with a delay,
 * so the first check after an action waits with shows() or waitFor(), and text() then reads the
 * rest at once.
 */
#include "tests/browser/BrowserFixture.h"

#include <QMessageBox>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// GTEST_SKIP() returns from the function it stands in, so this belongs in the test body itself,
// ahead of the fixture that needs the browser.
#define SKIP_WITHOUT_CHROMIUM()                                                                              \
    if (HeadlessChromium::executable().isEmpty())                                                            \
    GTEST_SKIP() << "chromium (the Debian package) is not installed"

TEST(ViewerBrowser, ThePageShowsTheClockAndFollowsStartPauseNextAndTheEnd) {
    SKIP_WITHOUT_CHROMIUM();
    BrowserFixture f(makeRecording(2, 3), false);
    ASSERT_TRUE(f.openPage()) << f.browser->problem().toStdString();
    EXPECT_EQ(f.text(u"title"_s), u"Section 1"_s);
    EXPECT_EQ(f.text(u"clock"_s), u"0:03"_s);
    EXPECT_EQ(f.text(u"state"_s), u"Ready"_s);
    EXPECT_EQ(f.text(u"counter"_s), u"Section 1 of 2"_s);
    EXPECT_EQ(f.text(u"next"_s), u"Next: Section 2 · 0:03"_s);
    EXPECT_EQ(f.text(u"progress-figures"_s), u"0:00 / 0:06"_s);
    // value_or(false) makes a failed evaluation fail the check instead of passing unnoticed.
    EXPECT_TRUE(f.browser->evaluate(u"document.getElementById('banner').hidden"_s).value_or(false).toBool());
    EXPECT_TRUE(
        f.browser->evaluate(u"document.getElementById('controls').hidden"_s).value_or(false).toBool());

    f.window->actions().action(WindowCommands::Command::StartPause)->trigger();
    EXPECT_TRUE(f.shows(u"state"_s, u"Running"_s));
    EXPECT_TRUE(f.shows(u"clock"_s, u"0:02"_s, 3000));
    f.window->actions().action(WindowCommands::Command::StartPause)->trigger();
    ASSERT_TRUE(f.shows(u"state"_s, u"Paused"_s));
    // The wait is longer than a second, so a clock that still ran would show another figure by its
    // end.
    const QString paused = f.text(u"clock"_s);
    QTest::qWait(1300);
    EXPECT_EQ(f.text(u"clock"_s), paused);

    f.window->actions().action(WindowCommands::Command::NextSection)->trigger();
    EXPECT_TRUE(f.shows(u"state"_s, u"Ready"_s));
    EXPECT_EQ(f.text(u"title"_s), u"Section 2"_s);
    EXPECT_EQ(f.text(u"clock"_s), u"0:03"_s);
    EXPECT_EQ(f.text(u"next"_s), u"Final section"_s);

    // The last section is left to run out by itself: 3 seconds of playing, with 8 allowed.
    f.window->actions().action(WindowCommands::Command::StartPause)->trigger();
    ASSERT_TRUE(f.shows(u"state"_s, u"Complete"_s, 8000));
    EXPECT_EQ(f.text(u"title"_s), u"Script complete"_s);
    EXPECT_EQ(f.text(u"counter"_s), u"All sections finished"_s);
    EXPECT_EQ(f.text(u"next"_s), u"Ready to replay"_s);
    EXPECT_EQ(f.text(u"clock"_s), u"0:00"_s);
    // The first section was left after a second or so, yet the figures reach 0:06: progress goes
    // by the place in the script, not by the time played.
    EXPECT_EQ(f.text(u"progress-figures"_s), u"0:06 / 0:06"_s);
    // Its own script and style ran under its security policy, and nothing went wrong in it.
    EXPECT_TRUE(f.browser->problems().isEmpty()) << f.browser->problems().join(u'\n').toStdString();
}

TEST(ViewerBrowser, ThePageControlsPlaybackAsTheWindowAllowsAndComesBackAfterARestart) {
    SKIP_WITHOUT_CHROMIUM();
    // Sections of 30 seconds do not run out between a press and the check that follows it.
    BrowserFixture f(makeRecording(3, 30), true);
    ASSERT_TRUE(f.openPage()) << f.browser->problem().toStdString();
    HeadlessChromium& page = *f.browser;
    ASSERT_TRUE(page.waitFor(u"!document.getElementById('controls').hidden"_s));
    EXPECT_TRUE(page.evaluate(u"document.getElementById('previous').disabled"_s).value_or(false).toBool());
    EXPECT_EQ(f.text(u"start-pause-label"_s), u"Start"_s);

    // ASSERT_TRUE on the optional says only that the script ran without throwing; whether the
    // press worked is read from the store.
    ASSERT_TRUE(page.evaluate(u"document.getElementById('start-pause').click(), true"_s));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.store->running(); }, 5000));
    EXPECT_TRUE(f.shows(u"start-pause-label"_s, u"Pause"_s));
    ASSERT_TRUE(page.evaluate(u"document.getElementById('next-section').click(), true"_s));
    // index() counts from 0, so 1 is "Section 2". Moving on also stops playback.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.store->index() == 1 && !f.store->running(); }, 5000));
    EXPECT_TRUE(f.shows(u"title"_s, u"Section 2"_s));

    // A sheet open in the window: the page's button goes grey, and a press that races it is refused.
    f.window->actions().action(WindowCommands::Command::DeleteScript)->trigger();
    ASSERT_TRUE(page.waitFor(u"document.getElementById('start-pause').disabled"_s));
    // A disabled button ignores click(), so the script enables it first, like a press made just
    // before the page heard of the sheet.
    page.evaluate(u"(b => (b.disabled = false, b.click(), true))(document.getElementById('start-pause'))"_s);
    EXPECT_TRUE(
        f.shows(u"refusal"_s,
                u"Pacewell can't do that now: a window is open on the computer, or the library is busy."_s));
    // Checked after the refusal has appeared, when the press has been answered; earlier it would
    // hold even for a press still on its way.
    EXPECT_FALSE(f.store->running());
    // Declines the deletion, so the script is still there for the jump to section 3.
    f.messageBoxes.current()->reject();

    // The server goes away and comes back: the page says so meanwhile, then finds it by itself.
    f.preferences->setValue(Preferences::Key::ViewerEnabled, false);
    EXPECT_TRUE(page.waitFor(u"!document.getElementById('banner').hidden"_s));
    EXPECT_EQ(f.text(u"banner-title"_s), u"Connection lost"_s);
    f.preferences->setValue(Preferences::Key::ViewerEnabled, true);
    // The jump comes before the page can have reconnected, so "Section 3" shows that it fetches
    // the current state on its return and does not keep what it last showed.
    f.store->jump(2);
    EXPECT_TRUE(page.waitFor(u"document.getElementById('banner').hidden"_s, 15000));
    EXPECT_TRUE(f.shows(u"title"_s, u"Section 3"_s));
    EXPECT_TRUE(page.problems().isEmpty()) << page.problems().join(u'\n').toStdString();
}
