/*
 * Tests the rule that the main window has one presentation open at a time, and what the window
 * publishes meanwhile. Opening one pauses playback and withdraws the script flags until it closes,
 * and further requests are ignored. The tests go through the window's own methods, count its
 * change signals with spies, and answer message boxes through the fixture. Recovery and the
 * library folder are checked separately, since the first depends on the answer given and the
 * second opens nothing in the window.
 */
#include "tests/ui/WindowFixture.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pairs a name for the failure trace with the window method to call, so that one loop can run
// through them all.
struct Opening {
    const char* name;
    void (MainWindow::*open)();
};

// Every way the window opens a presentation that pauses first (the file panel is a real one here).
const Opening pausingOpenings[] = {
    {"new", &MainWindow::newScript},        {"edit", &MainWindow::editScript},
    {"import", &MainWindow::requestImport}, {"export", &MainWindow::exportScript},
    {"delete", &MainWindow::requestDelete}, {"help", &MainWindow::showFormatHelp},
};

// Takes the links the window hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Qt calls this slot by its name, "open", through the meta-object; that is why the class needs
    // Q_OBJECT and the moc include at the end of the file.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

TEST(MainWindowPresentations, EachPausesAndHidesTheFlagsUntilItCloses) {
    WindowFixture f("[]");
    f.showWithScript();
    for (const Opening& opening : pausingOpenings) {
        SCOPED_TRACE(opening.name);
        // Section 1 has one before it, so canPrevious would be true here; this makes its loss
        // while open, and its return afterwards, visible.
        f.store->jump(1);
        f.store->toggle();
        ASSERT_TRUE(f.store->running());
        // A new spy for each opening: the count must be 1 after opening and 2 after closing, so a
        // repeated signal for an unchanged value fails too.
        QSignalSpy flagsChanged(f.window.get(), &MainWindow::paneStateChanged);

        (f.window.get()->*opening.open)();
        EXPECT_FALSE(f.store->running());
        EXPECT_TRUE(f.window->presentations().modalOpen());
        EXPECT_EQ(f.window->paneState(), (PaneState{false, true}));
        EXPECT_EQ(flagsChanged.count(), 1);
        const ScriptActions actions = f.window->scriptActions();
        EXPECT_FALSE(actions.canEdit || actions.hasScript || actions.canPrevious || actions.canNext);
        // Nothing opens a second presentation over the first.
        const QObjectList before = f.window->children();
        // The list includes the presentation that is already open, so asking for the same one
        // twice is covered as well.
        for (const Opening& other : pausingOpenings)
            (f.window.get()->*other.open)();
        f.window->confirmRecovery();
        EXPECT_EQ(f.window->children().size(), before.size());

        f.closePresentation();
        EXPECT_FALSE(f.store->running()); // cancelling leaves it paused
        EXPECT_EQ(f.store->recordings().size(), 1);
        EXPECT_EQ(f.window->paneState(), (PaneState{true, false}));
        EXPECT_EQ(flagsChanged.count(), 2);
        EXPECT_TRUE(f.window->scriptActions().canPrevious);
    }
}

TEST(MainWindowPresentations, FlagsChangeSignalFollowsTheValueOnly) {
    WindowFixture f("[]");
    QSignalSpy flagsChanged(f.window.get(), &MainWindow::paneStateChanged);
    QSignalSpy actionsChanged(f.window.get(), &MainWindow::scriptActionsChanged);
    f.window->show();
    // Showing the window starts the load. Both spies exist before that, so no early signal is
    // missed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.store->loading(); }));
    EXPECT_EQ(flagsChanged.count(), 0); // an empty library: still no script
    awaitVoid(QFuture<void>(f.store->upsert(makeRecording(3))));
    EXPECT_EQ(flagsChanged.count(), 1);
    EXPECT_TRUE(f.window->paneState().hasScript);

    flagsChanged.clear();
    actionsChanged.clear();
    // Moving and starting change what the actions offer, but neither hasScript nor modalOpen, so
    // the flags signal has to stay silent.
    f.store->jump(2);
    f.store->toggle();
    EXPECT_GT(actionsChanged.count(), 0);
    EXPECT_EQ(flagsChanged.count(), 0);
}

TEST(MainWindowPresentations, RecoveryConfirmationStartsRecoveryOnlyFromItsButton) {
    const struct {
        const char* name;
        // Index of the button to press, in the order of the buttons checked below: 0 backs up, 1
        // cancels. No value means the box is dismissed without a button.
        std::optional<int> answer;
        bool recovers;
    } cases[] = {{"cancel", 1, false}, {"dismissed", std::nullopt, false}, {"back up", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f("{ not json");
        f.window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.messageBoxes.current() != nullptr; }));
        f.messageBoxes.current()->reject(); // the load failure's alert
        ASSERT_TRUE(f.store->needsRecovery());

        // Set before the box opens. The answer is given later from the event loop, which leaves
        // time to check the open state first.
        f.messageBoxes.setNextAnswer(c.answer);
        f.window->confirmRecovery();
        EXPECT_TRUE(f.window->presentations().confirmingRecovery);
        EXPECT_FALSE(f.window->scriptActions().canEdit);
        const auto shown = f.messageBoxes.lastShown();
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->title, u"Preserve the unreadable library and start again?"_s);
        EXPECT_EQ(shown->message,
                  u"The original file will be copied beside the library before any replacement. "
                  u"If the backup fails, nothing will be replaced."_s);
        EXPECT_EQ(shown->buttons, (QStringList{u"Back up and create library"_s, u"Cancel"_s}));
        EXPECT_EQ(shown->defaultButton, 1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().confirmingRecovery; }));

        if (c.recovers) {
            // Both conditions are needed: the files are counted next, and the new library has to
            // be saved by then.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.store->needsRecovery() && !f.store->saving(); }));
        }
        EXPECT_EQ(f.store->needsRecovery(), !c.recovers);
        EXPECT_EQ(f.library.files().size(), c.recovers ? 2 : 1); // the backup beside the fresh library
    }
}

TEST(MainWindowPresentations, LibraryFolderOpensTheFolderHoldingTheLibrary) {
    WindowFixture f("[]");
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(u"file"_s, &catcher, "open");
    f.window->showLibraryFolder();
    // The handler is global to the process and the catcher is local, so it is removed before the
    // catcher goes out of scope.
    QDesktopServices::unsetUrlHandler(u"file"_s);
    EXPECT_EQ(catcher.opened, (QList<QUrl>{QUrl::fromLocalFile(QFileInfo(f.library.path()).absolutePath())}));
}

#include "MainWindowPresentationsTest.moc"
