/*
 * Checks that the main window and its store stay in step in both directions. Store changes enable
 * or disable actions and library pane buttons, and store errors come up as alerts; triggered
 * actions and closed alerts change the store in turn. Alerts are seen through the fixture's
 * messageBoxes, whose current() is null when none is up. An open sheet or box turns the other
 * commands off, and files handed over meanwhile are refused. Failures are staged by changing the
 * library file itself, on disk.
 */
#include "tests/ui/WindowFixture.h"
#include "ui/sheets/FormatHelp.h"
#include "ui/window/WindowActions.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Command = WindowCommands::Command;

TEST(MainWindow, ErrorAlertShowsTheStoresSentenceAndOkClearsIt) {
    WindowFixture f("{ not json");
    f.window->show();
    // Showing the window is enough to bring up the alert, but only once the load has failed, so
    // the test waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.messageBoxes.current() != nullptr; }));
    QMessageBox* alert = f.messageBoxes.current();
    ASSERT_TRUE(f.store->error().has_value());
    EXPECT_EQ(alert->windowTitle(), u"Pacewell"_s);
    EXPECT_EQ(alert->informativeText(), *f.store->error());
    EXPECT_TRUE(f.store->needsRecovery());
    ASSERT_EQ(alert->buttons().size(), 1);
    alert->buttons().first()->click();
    EXPECT_FALSE(f.store->error().has_value());
    EXPECT_EQ(f.messageBoxes.current(), nullptr);

    // The next failure shows the alert again: a recovery whose backup cannot be made.
    QFile::remove(f.library.path());
    // A folder now stands at the library's own path, so there is no file for the recovery to copy
    // and the backup must fail.
    ASSERT_TRUE(QDir().mkpath(f.library.path()));
    f.store->recover();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.messageBoxes.current() != nullptr; }));
    EXPECT_TRUE(f.messageBoxes.current()->informativeText().startsWith(
        u"Recovery failed. The original library has not been discarded. "_s));
    f.messageBoxes.current()->reject(); // any other dismissal clears it too
    EXPECT_FALSE(f.store->error().has_value());
}

TEST(MainWindow, AFailureWhileTheAlertIsUpIsShownNextNotLost) {
    WindowFixture f("{ not json");
    f.window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.messageBoxes.current() != nullptr; }));
    QMessageBox* first = f.messageBoxes.current();
    // Copied now, because the second failure replaces the error in the store while the first alert
    // still shows this sentence.
    const QString firstError = *f.store->error();
    // A recovery whose backup cannot be made fails while the first alert is still up.
    QFile::remove(f.library.path());
    ASSERT_TRUE(QDir().mkpath(f.library.path()));
    // Waiting for the recovery to end makes sure the second error is in place before the first
    // alert is looked at and closed.
    awaitVoid(f.store->recover());
    ASSERT_NE(f.store->error(), firstError);
    const QString secondError = *f.store->error();
    EXPECT_EQ(f.messageBoxes.current(), first); // one alert at a time

    // By now the store holds the second error. Closing the first alert must not clear it: it stays
    // until the alert that shows it is closed.
    first->buttons().first()->click();
    ASSERT_NE(f.messageBoxes.current(), nullptr);
    EXPECT_EQ(f.messageBoxes.current()->informativeText(), secondError);
    EXPECT_EQ(f.store->error(), secondError);
    f.messageBoxes.current()->buttons().first()->click();
    EXPECT_FALSE(f.store->error().has_value());
    EXPECT_EQ(f.messageBoxes.current(), nullptr);
}

TEST(MainWindow, ActionsFollowTheStoreAndReadItWhenTheyRun) {
    WindowFixture f("[]");
    WindowActions& actions = f.window->actions();
    const auto enabled = [&](Command command) { return actions.action(command)->isEnabled(); };
    f.window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.store->loading(); }));
    EXPECT_TRUE(enabled(Command::NewScript));
    EXPECT_FALSE(enabled(Command::EditScript));
    EXPECT_EQ(actions.action(Command::StartPause)->text(), u"Start"_s);

    // With two sections the index can be 0 or 1. At 0 only NextSection has somewhere to go, at 1
    // only PreviousSection.
    awaitVoid(QFuture<void>(f.store->upsert(makeRecording(2))));
    EXPECT_TRUE(enabled(Command::EditScript) && enabled(Command::NextSection));
    EXPECT_FALSE(enabled(Command::PreviousSection));
    // Each trigger reads the index as it is then.
    actions.action(Command::NextSection)->trigger();
    EXPECT_EQ(f.store->index(), 1);
    EXPECT_TRUE(enabled(Command::PreviousSection));
    EXPECT_FALSE(enabled(Command::NextSection));
    actions.action(Command::NextSection)->trigger(); // disabled: nothing
    EXPECT_EQ(f.store->index(), 1);
}

TEST(MainWindow, HelpPausesAndOpensTheFormatSheetAsTheOnePresentation) {
    WindowFixture f("[]");
    f.showWithScript();
    // Starts the clock, so that the help command has something to pause.
    f.store->toggle();
    QAction* help = f.window->actions().action(Command::FormatHelp);
    help->trigger();
    EXPECT_FALSE(f.store->running());
    EXPECT_TRUE(f.window->presentations().showingFormat);
    auto* sheet = f.window->findChild<FormatHelp*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->testAttribute(Qt::WA_WindowPropagation)); // it shows the window's scheme
    EXPECT_FALSE(help->isEnabled());
    help->trigger(); // never a second sheet
    EXPECT_EQ(f.window->findChildren<FormatHelp*>().size(), 1);
    // Closing the sheet takes effect within the call: the flag and the actions are checked without
    // a wait.
    sheet->reject();
    EXPECT_FALSE(f.window->presentations().showingFormat);
    EXPECT_TRUE(f.window->actions().action(Command::EditScript)->isEnabled());
}

TEST(MainWindow, ReturnInTheDeleteConfirmationKeepsTheScript) {
    WindowFixture f("[]");
    f.showWithScript();
    f.window->actions().action(Command::DeleteScript)->trigger();
    QMessageBox* box = f.messageBoxes.current();
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    // Return presses the default button of a message box, so the script survives only if that
    // button is not the deleting one. The box must be exposed first to take the key.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().deleting; }));
    // With no save under way, the one recording counted next is not just a deletion still to be
    // written.
    EXPECT_FALSE(f.store->saving());
    EXPECT_EQ(f.store->recordings().size(), 1);
}

TEST(MainWindow, TheLibraryPaneFollowsTheWindowAndOpensItsPresentations) {
    WindowFixture f("[]");
    f.showWithScript();
    auto* pane = f.window->findChild<QWidget*>(u"libraryPane"_s);
    ASSERT_NE(pane, nullptr);
    // Matches the accessible name or the text and searches afresh on each call, so no pointer
    // outlives a button the pane may have replaced. The cast gives both returns the same type,
    // which the lambda needs.
    const auto button = [pane](const QString& name) {
        for (auto* button : pane->findChildren<QAbstractButton*>())
            if (button->accessibleName() == name || button->text() == name)
                return button;
        return static_cast<QAbstractButton*>(nullptr);
    };
    ASSERT_TRUE(button(u"Edit"_s) && button(u"Delete script"_s));
    EXPECT_TRUE(button(u"Edit"_s)->isEnabled());

    f.store->toggle();
    button(u"Delete script"_s)->click();
    EXPECT_FALSE(f.store->running()); // paused before the confirmation
    ASSERT_NE(f.messageBoxes.current(), nullptr);
    EXPECT_FALSE(button(u"Edit"_s)->isEnabled());
    EXPECT_FALSE(button(u"New script"_s)->isEnabled());
    f.messageBoxes.current()->reject();
    EXPECT_TRUE(button(u"Edit"_s)->isEnabled());

    // In a button's text "&&" stands for one visible ampersand, and text() returns both, so the
    // search needs both.
    button(u"Script format && prompt"_s)->click();
    EXPECT_TRUE(f.window->presentations().showingFormat);
    EXPECT_FALSE(button(u"Script format && prompt"_s)->isEnabled());
}

// A version of the library that could not be read shows the alert; once the good version is read again,
// the alert no longer holds and goes by itself.
TEST(MainWindow, AnAlertAboutAnUnreadableVersionGoesOnceTheGoodOneIsRead) {
    WindowFixture f("[]");
    f.showWithScript();
    // Kept before the file is spoiled, since writing the same bytes back is what makes the library
    // readable again.
    const QByteArray good = f.library.readBytes();
    f.library.writeBytes("{ not json");
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.messageBoxes.current() != nullptr; }, 10000));
    ASSERT_TRUE(f.store->needsRecovery());
    // Only the file changes here. Nothing in the test closes the alert, so it has to go because
    // the store has read the good version.
    f.library.writeBytes(good);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !f.store->needsRecovery(); }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.messageBoxes.current() == nullptr; }));
    EXPECT_FALSE(f.store->error().has_value());
    EXPECT_EQ(f.store->recordings().size(), 1);
}

// Files handed over in a burst that the window cannot open now are refused in one alert, not one each.
TEST(MainWindow, ABurstOfRefusedFilesGivesOneAlert) {
    const struct {
        const char* name;
        bool loading; // named while the library loads: the first opens, the rest wait behind it
    } cases[] = {{"a sheet open", false}, {"while loading", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f("[]");
        QTemporaryDir folder;
        const auto file = [&](int i) {
            const QString path = folder.filePath(u"script %1.md"_s.arg(i));
            QFile out(path);
            // A failed write is recorded with ADD_FAILURE because the ASSERT macros return
            // nothing, and this lambda must return a path.
            if (!out.open(QIODevice::WriteOnly) ||
                !out.write("| Section | Time | Script |\n| --- | --- | --- |\n| A | 0:00–0:10 | a |\n"))
                ADD_FAILURE() << "could not write " << path.toStdString();
            return path;
        };
        if (!c.loading) {
            f.showWithScript();
            f.window->actions().action(Command::FormatHelp)->trigger();
        }
        // In the loading case the window has not been shown yet, so all 20 files are named before
        // the library is ready. The first then opens in the editor and the other 19 are refused
        // together.
        for (int i = 0; i < 20; ++i)
            f.window->flows().openFile(file(i));
        if (c.loading) {
            f.window->show();
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.window->editor() != nullptr; }, 10000));
        }
        int alerts = 0;
        while (QMessageBox* box = f.messageBoxes.current()) {
            EXPECT_EQ(box->informativeText(), u"Close the open sheet first, then open the file again."_s);
            box->reject(); // the next one, if any, shows at once
            ++alerts;
            // Stops after 21 alerts, one more than there are files, so a box that keeps coming
            // back fails the count instead of looping for ever.
            if (alerts > 20)
                break;
        }
        EXPECT_EQ(alerts, 1);
    }
}
