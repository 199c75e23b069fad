#include "tests/ui/WindowFixture.h"
#include "ui/sheets/FormatHelp.h"
#include "ui/window/WindowActions.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Command = WindowCommands::Command;

TEST(MainWindow, ErrorAlertShowsTheStoresSentenceAndOkClearsIt) {
    WindowFixture f("{ not json");
    f.window->show();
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
    const QString firstError = *f.store->error();
    // A recovery whose backup cannot be made fails while the first alert is still up.
    QFile::remove(f.library.path());
    ASSERT_TRUE(QDir().mkpath(f.library.path()));
    awaitVoid(f.store->recover());
    ASSERT_NE(f.store->error(), firstError);
    const QString secondError = *f.store->error();
    EXPECT_EQ(f.messageBoxes.current(), first); // one alert at a time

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
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().deleting; }));
    EXPECT_FALSE(f.store->saving());
    EXPECT_EQ(f.store->recordings().size(), 1);
}

TEST(MainWindow, TheLibraryPaneFollowsTheWindowAndOpensItsPresentations) {
    WindowFixture f("[]");
    f.showWithScript();
    auto* pane = f.window->findChild<QWidget*>(u"libraryPane"_s);
    ASSERT_NE(pane, nullptr);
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

    button(u"Script format && prompt"_s)->click();
    EXPECT_TRUE(f.window->presentations().showingFormat);
    EXPECT_FALSE(button(u"Script format && prompt"_s)->isEnabled());
}
