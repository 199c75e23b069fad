/*
 * Drives a whole main window through its actions and flows to check that one presentation at a
 * time is up and that the store is paused behind it. Each test builds a WindowFixture from the raw
 * text of a library file, "[]" for an empty library or "{ not json" for an unreadable one. It then
 * triggers commands and looks at the store, the window's presentations and the message boxes.
 * Loading, saving and a box's answer come through the event loop, so checks on them must follow
 * their wait.
 */
#include "tests/ui/WindowFixture.h"
#include "ui/window/WindowActions.h"

#include <QApplication>
#include <QDesktopServices>
#include <QScreen>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Command = WindowCommands::Command;

// Every command that opens a presentation and pauses first (the file panel is a real one here).
const Command pausingOpenings[] = {Command::NewScript,     Command::EditScript,   Command::ImportMarkdown,
                                   Command::ExportScript,  Command::DeleteScript, Command::FormatHelp,
                                   Command::ExportChapters};

// The commands enabled now.
QList<Command> enabledCommands(const MainWindow& window) {
    // The list keeps the order of WindowActions::commands(), so two lists taken at different times
    // can be compared directly.
    QList<Command> enabled;
    for (const Command command : WindowActions::commands())
        if (window.actions().action(command)->isEnabled())
            enabled << command;
    return enabled;
}

// Takes the links the window hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices calls this slot by its name, given as the string "open". That needs the
    // meta-object, hence Q_OBJECT here and the .moc include at the end of the file.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(MainWindowPresentations, EachPausesAndDisablesEveryCommandUntilItCloses) {
    WindowFixture f("[]");
    f.showWithScript();
    for (const Command opening : pausingOpenings) {
        SCOPED_TRACE(int(opening));
        // The fixture is shared by all passes. toggle() starts the clock only because the pass
        // before ended paused, and section 1 leaves PreviousSection somewhere to go, as the last
        // check expects.
        f.store->jump(1);
        f.store->toggle();
        ASSERT_TRUE(f.store->running());
        // Taken while the clock runs but compared after closing, when it is paused, so the set of
        // enabled commands must not depend on running.
        const QList<Command> before = enabledCommands(*f.window);

        f.window->actions().action(opening)->trigger();
        EXPECT_FALSE(f.store->running());
        EXPECT_TRUE(f.window->presentations().busy());
        EXPECT_TRUE(enabledCommands(*f.window).isEmpty());
        // Nothing opens a second presentation over the first.
        const QObjectList children = f.window->children();
        for (const Command other : pausingOpenings)
            f.window->actions().action(other)->trigger();
        // Triggering a disabled action does nothing, which covers the loop above. This call goes
        // round the actions, so the flow itself has to refuse. The children were copied beforehand
        // because the window's own list would grow with a new sheet.
        f.window->flows().confirmRecovery();
        EXPECT_EQ(f.window->children().size(), children.size());

        f.closePresentation();
        EXPECT_FALSE(f.store->running()); // cancelling leaves it paused
        EXPECT_EQ(f.store->recordings().size(), 1);
        EXPECT_EQ(enabledCommands(*f.window), before);
        EXPECT_TRUE(f.window->actions().action(Command::PreviousSection)->isEnabled());
    }
}

TEST(MainWindowPresentations, ActionsChangeOnlyWhenTheirRuleDoes) {
    WindowFixture f("[]");
    QAction* edit = f.window->actions().action(Command::EditScript);
    QSignalSpy editChanged(edit, &QAction::changed);
    f.window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.store->loading(); }));
    EXPECT_EQ(editChanged.count(), 0); // an empty library: still no script
    awaitVoid(QFuture<void>(f.store->upsert(makeRecording(3))));
    EXPECT_EQ(editChanged.count(), 1);
    EXPECT_TRUE(edit->isEnabled());

    // Cleared so that the zero expected below counts only what jump() and toggle() cause, not the
    // enabling above.
    editChanged.clear();
    QAction* startPause = f.window->actions().action(Command::StartPause);
    QSignalSpy startChanged(startPause, &QAction::changed);
    f.store->jump(2);
    f.store->toggle();
    EXPECT_EQ(startPause->text(), u"Pause"_s);
    EXPECT_GT(startChanged.count(), 0);
    EXPECT_EQ(editChanged.count(), 0);
}

TEST(MainWindowPresentations, RecoveryConfirmationStartsRecoveryOnlyFromItsButton) {
    // The answer is an index into the box's buttons: 0 backs up, 1 cancels, and no value closes
    // the box without a button.
    const struct {
        const char* name;
        std::optional<int> answer;
        bool recovers;
    } cases[] = {{"cancel", 1, false}, {"dismissed", std::nullopt, false}, {"back up", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f("{ not json");
        f.window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.messageBoxes.current() != nullptr; }));
        // Rejecting clears the alert but not the need for recovery, so there is still something to
        // confirm.
        f.messageBoxes.current()->reject(); // the load failure's alert
        ASSERT_TRUE(f.store->needsRecovery());

        // The answer has to be set before the box opens. It takes effect later, which is why
        // confirmingRecovery still holds right after the call.
        f.messageBoxes.setNextAnswer(c.answer);
        f.window->flows().confirmRecovery();
        EXPECT_TRUE(f.window->presentations().confirmingRecovery);
        EXPECT_FALSE(f.window->actions().action(Command::NewScript)->isEnabled());
        const auto shown = f.messageBoxes.lastShown();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->title, u"Preserve the unreadable library and start again?"_s);
        EXPECT_EQ(shown->message,
                  u"The original file will be copied beside the library before any replacement. "
                  u"If the backup fails, nothing will be replaced."_s);
        EXPECT_EQ(shown->buttons, (QStringList{u"Back up and create library"_s, u"Cancel"_s}));
        EXPECT_EQ(shown->defaultButton, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().confirmingRecovery; }));

        // Recovery goes on after the box has closed. Counting the files before the save ends could
        // miss the fresh library.
        if (c.recovers) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.store->needsRecovery() && !f.store->saving(); }));
        }
        EXPECT_EQ(f.store->needsRecovery(), !c.recovers);
        EXPECT_EQ(f.library.files().size(), c.recovers ? 2 : 1); // the backup beside the fresh library
    }
}

TEST(MainWindowPresentations, LibraryFolderOpensTheFolderHoldingTheLibrary) {
    WindowFixture f("[]");
    UrlCatcher catcher;
    // The handler is set for the whole process, so it is taken away again before the catcher is
    // destroyed.
    QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
    f.window->flows().showLibraryFolder();
    QDesktopServices::unsetUrlHandler(u"file"_s);
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl::fromLocalFile(QFileInfo(f.library.path()).absolutePath())}));
}

// On a small screen every sheet and dialog opens inside the screen and centred on the window.
TEST(MainWindowPresentations, EachOpensCentredOnTheWindowInsideASmallScreen) {
    QScreen* small = nullptr;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == u"1280x720"_s)
            small = screen;
    ASSERT_NE(small, nullptr) << "the offscreen screens of tests/data/screens.json";
    const QRect area = small->availableGeometry();
    for (const Command opening :
         {Command::EditScript, Command::FormatHelp, Command::ExportChapters, Command::DeleteScript}) {
        SCOPED_TRACE(int(opening));
        WindowFixture f("[]");
        f.window->setScreen(small);
        // Placed before the first show, so the window is already on the small screen when the
        // presentation is centred on it.
        f.window->move(area.topLeft() + QPoint(40, 0));
        f.showWithScript();
        f.window->actions().action(opening)->trigger();
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown));
        EXPECT_TRUE(area.contains(shown->frameGeometry())) << shown->frameGeometry().height() << " high";
        // The Manhattan length adds both distances: 2 across and 2 down passes, 3 across and 2
        // down gives 5 and fails.
        const QPoint offCentre = shown->frameGeometry().center() - f.window->frameGeometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 4) << offCentre.x() << ", " << offCentre.y();
        f.closePresentation();
    }
}

#include "MainWindowPresentationsTest.moc"
