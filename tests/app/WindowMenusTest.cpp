/*
 * Checks the window's menus: their content and shortcuts, when items are enabled, and what
 * choosing one does to the store, the windows and the message boxes. Items are found by their text
 * through WindowMenus::item(), except the first Playback item, whose text changes and which is
 * therefore reached by position. Tests trigger an action or send its keys to the window, then look
 * at the store or at the last box shown. Answers to message boxes are set before the trigger.
 * Results that arrive later, such as saves and closed boxes, are awaited with the event loop
 * running.
 */
#include "tests/app/AppFixture.h"

#include "platform/Clipboard.h"
#include "platform/DesktopServices.h"
#include "platform/MessageBoxes.h"
#include "tests/support/MailDesktop.h"
#include "ui/settings/SettingsWindow.h"
#include "ui/sheets/FormatHelp.h"
#include "ui/window/WindowMenus.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The order counts, because enabledItems() reports in this order and its result is compared as a
// list. The first Playback item is left out since its text switches between Start, Pause and
// Resume.
const QStringList conditioned = {u"New script"_s,   u"Import Markdown…"_s, u"Export script…"_s,
                                 u"Edit script…"_s, u"Delete script…"_s,   u"Previous section"_s,
                                 u"Next section"_s, u"Restart script"_s};

// Which of the conditioned items (and the first Playback item) are enabled now.
QStringList enabledItems(const WindowMenus& commands) {
    QStringList result;
    for (const QString& text : conditioned)
        if (commands.item(text)->isEnabled())
            result << text;
    // Index 3 is the Playback menu, as the order of titles in the first test shows. Its first item
    // is reported under the fixed name "play", whatever it reads at the moment, and comes last.
    if (commands.menus().at(3)->actions().first()->isEnabled())
        result << u"play"_s;
    return result;
}

QString playTitle(const WindowMenus& commands) {
    return commands.menus().at(3)->actions().first()->text();
}

} // namespace

TEST(WindowMenus, MenusHoldTheItemsWithTheirShortcutsInOrder) {
    AppFixture f;
    const WindowMenus& commands = *f.app->menus();
    QStringList titles;
    for (const QMenu* menu : commands.menus())
        titles << menu->title();
    EXPECT_EQ(titles, (QStringList{u"&File"_s, u"&Edit"_s, u"&Script"_s, u"&Playback"_s, u"&Help"_s}));
    // Shows a separator as "-", so that the grouping is compared along with the items.
    const auto itemsOf = [&](int menu) {
        QStringList texts;
        for (const QAction* action : commands.menus().at(menu)->actions())
            texts << (action->isSeparator() ? u"-"_s : action->text());
        return texts;
    };
    EXPECT_EQ(itemsOf(0),
              (QStringList{u"New script"_s, u"Import Markdown…"_s, u"Export script…"_s, u"-"_s, u"Quit"_s}));
    EXPECT_EQ(itemsOf(1), (QStringList{u"Undo"_s, u"Redo"_s, u"-"_s, u"Settings…"_s}));
    EXPECT_EQ(itemsOf(2), (QStringList{u"Edit script…"_s, u"Delete script…"_s, u"Export chapters…"_s,
                                       u"Export rough cut…"_s, u"-"_s, u"Script format && prompt…"_s}));
    EXPECT_EQ(itemsOf(3), (QStringList{u"Start"_s, u"Previous section"_s, u"Next section"_s,
                                       u"Retake section"_s, u"Restart script"_s, u"-"_s, u"Last take…"_s,
                                       u"-"_s, u"Stage view"_s, u"Show on another device…"_s}));
    EXPECT_EQ(itemsOf(4), (QStringList{u"Pacewell Help"_s, u"Contact support…"_s}));

    struct Shortcut {
        QString item;
        QList<QKeySequence> keys;
    };
    // The keys are compared as whole lists, so their order counts too: Qt treats the first as the
    // action's primary shortcut. An empty list states that the item has none. The format item is
    // looked up here with one ampersand, as the user sees it, although its action text has two.
    const QList<Shortcut> shortcuts = {
        {u"New script"_s, {QKeySequence(u"Ctrl+N"_s)}},
        {u"Import Markdown…"_s, {QKeySequence(u"Ctrl+O"_s)}},
        {u"Export script…"_s, {QKeySequence(u"Ctrl+Shift+E"_s)}},
        {u"Quit"_s, {QKeySequence(u"Ctrl+Q"_s)}},
        {u"Settings…"_s, {QKeySequence(u"Ctrl+,"_s)}},
        {u"Edit script…"_s, {QKeySequence(u"Ctrl+E"_s)}},
        {u"Delete script…"_s, {}},
        {u"Script format & prompt…"_s, {}},
        {u"Start"_s, {QKeySequence(u"Ctrl+Shift+P"_s), QKeySequence(Qt::Key_Space)}},
        {u"Previous section"_s, {QKeySequence(u"Alt+Left"_s), QKeySequence(u"Ctrl+Alt+Left"_s)}},
        {u"Next section"_s, {QKeySequence(u"Alt+Right"_s), QKeySequence(u"Ctrl+Alt+Right"_s)}},
        {u"Retake section"_s, {QKeySequence(u"Ctrl+Shift+T"_s)}},
        {u"Restart script"_s, {QKeySequence(u"Ctrl+Shift+R"_s)}},
        {u"Export rough cut…"_s, {}},
        {u"Stage view"_s, {QKeySequence(u"Ctrl+Shift+F"_s)}},
        {u"Pacewell Help"_s, {QKeySequence(QKeySequence::HelpContents)}},
        {u"Contact support…"_s, {}},
    };
    for (const Shortcut& s : shortcuts) {
        const QAction* action = commands.item(s.item);
        // Stops here on an unknown text, because the next line dereferences the action.
        ASSERT_NE(action, nullptr) << s.item.toStdString();
        EXPECT_EQ(action->shortcuts(), s.keys) << s.item.toStdString();
    }
    // On macOS, Qt uses these roles to move the items into the application menu.
    EXPECT_EQ(commands.item(u"Settings…"_s)->menuRole(), QAction::PreferencesRole);
    EXPECT_EQ(commands.item(u"Quit"_s)->menuRole(), QAction::QuitRole);
}

TEST(WindowMenus, EnablingFollowsTheWindowsStateAndTheWindowInFront) {
    const QStringList all = conditioned + QStringList{u"play"_s};
    const QStringList none;
    struct Case {
        const char* state;
        QByteArray library;
        std::function<void(AppFixture&)> enter;
        QStringList enabled;
    };
    // Each case gives the library's content, the steps that lead to the state, and the items
    // enabled then. The empty content gives a library with a script, while "[]" is a library
    // without one. The filters keep entries that do not start with the given word: on the first
    // section everything but "Previous section" remains, including "play". The loading case
    // activates the window without waiting for the library, so the items are read before loading
    // has finished.
    const QList<Case> cases = {
        {"loading", {}, [](AppFixture& f) { AppFixture::activate(&f.window()); }, none},
        {"no script", "[]", [](AppFixture& f) { f.showLoaded(); }, {u"New script"_s, u"Import Markdown…"_s}},
        {"first section",
         {},
         [](AppFixture& f) { f.showLoaded(); },
         QStringList(all).filter(QRegularExpression(u"^(?!Previous)"_s))},
        {"last section",
         {},
         [](AppFixture& f) {
             f.showLoaded();
             // Cues count from 0, so size minus one is the last, with nothing after it to go to.
             f.store().jump(int(f.store().recording()->cues.size()) - 1);
         },
         QStringList(all).filter(QRegularExpression(u"^(?!Next)"_s))},
        {"middle section",
         {},
         [](AppFixture& f) {
             f.showLoaded();
             // Index 1 has a section on either side, so both directions are enabled.
             f.store().jump(1);
         },
         all},
        {"saving",
         {},
         [](AppFixture& f) {
             f.showLoaded();
             // The result is deliberately not awaited: the items have to be read while the save is
             // still under way.
             f.store().upsert(makeRecording());
             // An ASSERT inside a lambda leaves just the lambda, so the checks in the loop below
             // still run if this fails.
             ASSERT_TRUE(f.store().saving());
         },
         none},
        {"needs recovery", "{ not json", [](AppFixture& f) { f.showLoaded(); }, none},
        {"delete confirmation open",
         {},
         [](AppFixture& f) {
             f.showLoaded();
             // No answer has been set, so the confirmation stays open while the items are checked.
             // The loop dismisses it afterwards.
             f.app->menus()->item(u"Delete script…"_s)->trigger();
             ASSERT_TRUE(f.window().presentations().deleting);
         },
         none},
        {"settings window in front",
         {},
         [](AppFixture& f) {
             f.showLoaded();
             f.app->showSettings();
             AppFixture::activate(f.app->settingsWindow());
         },
         none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new fixture for each case, so that no state carries over from the one before.
        AppFixture f(c.library);
        c.enter(f);
        EXPECT_EQ(enabledItems(*f.app->menus()), c.enabled);
        // Items without a condition stay available.
        EXPECT_TRUE(f.app->menus()->item(u"Script format & prompt…"_s)->isEnabled());
        EXPECT_TRUE(f.app->menus()->item(u"Contact support…"_s)->isEnabled());
        EXPECT_TRUE(f.app->menus()->item(u"Settings…"_s)->isEnabled());
        // Wrapped in a string_view to compare the characters; two plain char pointers would
        // compare addresses.
        if (c.state == std::string_view("settings window in front")) {
            EXPECT_EQ(playTitle(*f.app->menus()), u"Start"_s);
        }
        // Closes the confirmation left open by the delete case. Cases without a box get a null
        // pointer here.
        if (QMessageBox* box = f.app->messageBoxes().current())
            box->reject();
        // Lets a save that is still running, as in the saving case, finish before the fixture is
        // destroyed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.store().saving(); }));
    }
}

TEST(WindowMenus, FirstPlaybackItemTracksTheActionLabelThroughItsShortcut) {
    AppFixture f;
    f.showLoaded();
    WindowMenus& commands = *f.app->menus();
    EXPECT_EQ(playTitle(commands), u"Start"_s);
    // Sent as keys to the window rather than by trigger(), so the shortcut itself is covered. The
    // same keys start, pause and would resume: the title goes from "Start" to "Pause" to "Resume".
    QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(f.store().running());
    EXPECT_EQ(playTitle(commands), u"Pause"_s);
    QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(playTitle(commands), u"Resume"_s);
    // Moving to another section while paused brings the title back to "Start", as the new section
    // has not begun.
    f.store().jump(1);
    EXPECT_EQ(playTitle(commands), u"Start"_s);
}

TEST(WindowMenus, PlaybackItemsActOnTheStoreAsItIsWhenChosen) {
    AppFixture f;
    f.showLoaded();
    WindowMenus& commands = *f.app->menus();
    // The same item chosen twice goes from 0 to 1 to 2, so each choice must read the current index
    // and not one remembered from when the menu was made.
    commands.item(u"Next section"_s)->trigger();
    commands.item(u"Next section"_s)->trigger();
    EXPECT_EQ(f.store().index(), 2);
    // Alt with an arrow and Ctrl+Alt with an arrow are the two alternative shortcuts; one is tried
    // in each direction, from 2 to 1 and back to 2.
    QTest::keyClick(&f.window(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(f.store().index(), 1);
    QTest::keyClick(&f.window(), Qt::Key_Right, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(f.store().index(), 2);
    commands.item(u"Restart script"_s)->trigger();
    EXPECT_EQ(f.store().index(), 0);
    EXPECT_EQ(f.store().stateLabel(), u"Ready"_s);
}

TEST(WindowMenus, WithTheSettingsWindowInFrontChoosingAnItemDoesNothing) {
    AppFixture f;
    f.showLoaded();
    f.app->showSettings();
    AppFixture::activate(f.app->settingsWindow());
    WindowMenus& commands = *f.app->menus();
    commands.item(u"Next section"_s)->trigger();  // disabled actions ignore trigger()
    commands.item(u"Pacewell Help"_s)->trigger(); // enabled, but what it triggers is not
    // Still at 0, so the first trigger had no effect. After the window is activated again below,
    // the same item moves to 1.
    EXPECT_EQ(f.store().index(), 0);
    EXPECT_EQ(playTitle(commands), u"Start"_s);
    // Checks both the window's flag and the absence of the sheet itself, since either could change
    // without the other.
    EXPECT_FALSE(f.window().presentations().showingFormat);
    EXPECT_EQ(f.window().findChild<FormatHelp*>(), nullptr);
    // Back in front, the window's commands are its own again.
    AppFixture::activate(&f.window());
    commands.item(u"Next section"_s)->trigger();
    EXPECT_EQ(f.store().index(), 1);
}

TEST(WindowMenus, DeleteAsksFirstAndUndoNamesTheDeletion) {
    AppFixture f;
    f.showLoaded();
    // Starts playback, so that the effect of asking can be seen: the confirmation stops it, and
    // cancelling leaves it paused instead of resuming it.
    f.store().toggle();
    MessageBoxes& boxes = f.app->messageBoxes();
    // The answer is an index into the box's buttons, here 0 for deleting and 1 for cancelling. It
    // has to be set before the trigger, which shows the box.
    boxes.setNextAnswer(1); // Cancel
    f.app->menus()->item(u"Delete script…"_s)->trigger();
    EXPECT_FALSE(f.store().running());
    ASSERT_TRUE(boxes.lastShown().has_value());
    EXPECT_EQ(boxes.lastShown()->title, u"Delete this saved script?"_s);
    EXPECT_EQ(boxes.lastShown()->message, u"You can undo deletion from the Edit menu."_s);
    EXPECT_EQ(boxes.lastShown()->buttons, (QStringList{u"Delete script"_s, u"Cancel"_s}));
    EXPECT_EQ(boxes.lastShown()->defaultButton, 1); // Return cancels
    // The box's answer may take effect after trigger() has returned, so the script count is
    // checked once the window no longer reports a deletion in progress.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window().presentations().deleting; }));
    EXPECT_EQ(f.store().recordings().size(), 1);
    EXPECT_EQ(f.store().stateLabel(), u"Paused"_s);

    boxes.setNextAnswer(0); // Delete script
    f.app->menus()->item(u"Delete script…"_s)->trigger();
    // Waits for the save as well as for the empty list, so that the undo starts from a settled
    // store.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.store().recordings().isEmpty() && !f.store().saving(); }));
    // The Undo item takes the name of what it would undo, and finding it under this text is the
    // check. Once the deletion is undone, the same lookup gives null.
    QAction* undo = f.app->menus()->item(u"Undo Delete script"_s);
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.store().recordings().size() == 1 && !f.store().saving(); }));
    EXPECT_EQ(f.app->menus()->item(u"Undo Delete script"_s), nullptr);
    // Redo is still there under its plain name but disabled, so an undone deletion cannot be
    // redone.
    EXPECT_FALSE(f.app->menus()->item(u"Redo"_s)->isEnabled());
}

// With no mail program to open the link, "Contact support…" says so and offers the address to copy,
// rather than sending the link off to fail unseen.
TEST(WindowMenus, ContactSupportWithoutAMailProgramShowsTheAddressToCopy) {
    // Declared before the fixture, so it is in place when the application starts and is removed
    // after it.
    const MailDesktop desktop;
    AppFixture f;
    // Puts a known text on the clipboard, so that finding the address there later can only come
    // from this test's click.
    Clipboard::setText(u"before"_s);
    MessageBoxes& boxes = f.app->messageBoxes();
    // Index 0 is "Copy Address". The default button is the other one, so pressing Return would
    // copy nothing.
    boxes.setNextAnswer(0);
    f.app->menus()->item(u"Contact support…"_s)->trigger();
    ASSERT_TRUE(boxes.lastShown().has_value());
    EXPECT_EQ(boxes.lastShown()->title, u"Contact support"_s);
    EXPECT_EQ(boxes.lastShown()->message, u"No mail program is set up on this computer. Write to "_s +
                                              DesktopServices::supportAddress() + u"."_s);
    EXPECT_EQ(boxes.lastShown()->buttons, (QStringList{u"Copy Address"_s, u"OK"_s}));
    EXPECT_EQ(boxes.lastShown()->defaultButton, 1);
    EXPECT_TRUE(QTest::qWaitFor([] { return Clipboard::text() == DesktopServices::supportAddress(); }));
}
