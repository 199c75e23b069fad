#include "tests/ui/WindowFixture.h"
#include "ui/library/LibraryPane.h"
#include "ui/library/LibrarySectionList.h"
#include "ui/library/LibrarySectionRow.h"
#include "ui/timer/TimerPanel.h"
#include "ui/widgets/SegmentedChoice.h"
#include "ui/window/WindowActions.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Command = WindowCommands::Command;

namespace {

void activate(QWidget* window) {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qFatal("window did not become active");
}

// How a keyboard stop reads: its name, or its text; the sections list and the end-of-section choice are
// one stop each, whichever of their parts holds the focus.
QString stopName(const MainWindow& window, const QWidget* widget) {
    if (!widget)
        return u"(nothing)"_s;
    const LibrarySectionList* list = window.libraryPane()->sectionsList();
    if (widget == list || list->isAncestorOf(widget))
        return u"sections"_s;
    for (const QWidget* part = widget; part; part = part->parentWidget())
        if (qobject_cast<const SegmentedChoice*>(part))
            return u"At section end"_s;
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    // As a screen reader hears it: a button's text without its shortcut marks.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The stops the key visits, starting from `first`, once round the window.
QStringList stopsFrom(MainWindow& window, QWidget* first, Qt::Key key) {
    first->setFocus(Qt::OtherFocusReason);
    QStringList stops;
    for (int step = 0; step < 40; ++step) {
        const QString name = stopName(window, QApplication::focusWidget());
        if (step > 0 && QApplication::focusWidget() == first)
            break;
        if (stops.isEmpty() || stops.last() != name)
            stops << name;
        QTest::keyClick(QApplication::focusWidget(), key);
    }
    return stops;
}

// A shown window holding one script of `sections` sections, active, with the library loaded.
struct KeyboardFixture : WindowFixture {
    explicit KeyboardFixture(int sections = 3) : WindowFixture("[]") {
        window->show();
        if (!QTest::qWaitFor([&] { return !store->loading(); }))
            qFatal("library did not load");
        awaitVoid(QFuture<void>(store->upsert(makeRecording(sections))));
        activate(window.get());
        settle();
    }

    // Lets queued work run: the focus comes back once the window's controls are enabled again.
    static void settle() { QTest::qWait(20); }

    LibraryPane* pane() const { return window->libraryPane(); }
    QAbstractButton* button(const QString& name) const {
        for (auto* button : window->findChildren<QAbstractButton*>())
            if (button->isVisibleTo(window.get()) && stopName(*window, button) == name)
                return button;
        ADD_FAILURE() << "no button " << name.toStdString();
        return nullptr;
    }
    LibrarySectionRow* row(qsizetype index) const {
        for (LibrarySectionRow* row : pane()->sectionsList()->boundRows())
            if (row->index() == index)
                return row;
        return nullptr;
    }
};

} // namespace

TEST(MainWindowKeyboard, TabFollowsTheLibraryPaneTopToBottomThenTheTimerPanel) {
    KeyboardFixture f;
    const QStringList forward = {
        u"New script"_s,       u"Saved script"_s,           u"Edit"_s,    u"Delete script"_s,
        u"Import Markdown…"_s, u"Script format & prompt"_s, u"Export…"_s, u"sections"_s,
        u"Script text size"_s, u"At section end"_s,         u"Start"_s,   u"Next section"_s,
        u"Restart script"_s};
    QAbstractButton* newScript = f.button(u"New script"_s);
    EXPECT_EQ(stopsFrom(*f.window, newScript, Qt::Key_Tab), forward);
    QStringList backward = forward;
    std::reverse(backward.begin() + 1, backward.end());
    EXPECT_EQ(stopsFrom(*f.window, newScript, Qt::Key_Backtab), backward);
}

// The sections list is one stop: Tab enters it at the current section, wherever that is, and leaves it
// from any row.
TEST(MainWindowKeyboard, TabEntersTheSectionsAtTheCurrentOneAndLeavesFromAnyRow) {
    KeyboardFixture f(12);
    f.store->jump(8);
    QTest::qWait(400); // the list scrolls the current section into view
    f.button(u"Export…"_s)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* entered = qobject_cast<LibrarySectionRow*>(QApplication::focusWidget());
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->index(), 8);
    QTest::keyClick(entered, Qt::Key_Down);
    ASSERT_EQ(qobject_cast<LibrarySectionRow*>(QApplication::focusWidget()), f.row(9));
    QTest::keyClick(f.row(9), Qt::Key_Tab);
    EXPECT_EQ(stopName(*f.window, QApplication::focusWidget()), u"Script text size"_s);
    f.row(9)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.row(9), Qt::Key_Backtab);
    EXPECT_EQ(stopName(*f.window, QApplication::focusWidget()), u"Export…"_s);
}

TEST(MainWindowKeyboard, ReturnAndEnterPressTheFocusedButtonAndCueTheFocusedRow) {
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
        SCOPED_TRACE(int(key));
        KeyboardFixture f;
        LibrarySectionRow* second = f.row(1);
        ASSERT_NE(second, nullptr);
        second->setFocus(Qt::TabFocusReason);
        QTest::keyClick(second, key, modifiers);
        EXPECT_EQ(f.store->index(), 1);
        EXPECT_EQ(f.store->stateLabel(), u"Ready"_s);

        QAbstractButton* next = f.button(u"Next section"_s);
        next->setFocus(Qt::TabFocusReason);
        QTest::keyClick(next, key, modifiers);
        EXPECT_EQ(f.store->index(), 2);

        QAbstractButton* edit = f.button(u"Edit"_s);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, key, modifiers);
        EXPECT_NE(f.window->editor(), nullptr);
        f.closePresentation();
    }
}

// Where the keyboard starts once the library is read: where the next step is, never the format help.
TEST(MainWindowKeyboard, TheFirstFocusIsWhereTheNextStepIs) {
    struct Case {
        QByteArray library;
        QString expected;
    };
    for (const Case& c :
         {Case{R"([{"id":"6f1c1d4e-4f0b-4c36-9f4e-0d6f3c1a2b10","title":"Tour","cues":[)"
               R"({"id":"0b1c1d4e-4f0b-4c36-9f4e-0d6f3c1a2b11","title":"Intro","seconds":5,)"
               R"("script":""}]}])",
               u"Start"_s},
          Case{"[]", u"New script"_s}, Case{"{ not json", u"Back up original and start a new library…"_s}}) {
        SCOPED_TRACE(c.expected.toStdString());
        WindowFixture f(c.library);
        f.window->show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.store->loading(); }));
        if (QMessageBox* alert = f.messageBoxes.current())
            alert->reject();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.window->focusWidget() != nullptr; }));
        QTest::qWait(20);
        EXPECT_EQ(stopName(*f.window, f.window->focusWidget()), c.expected);
    }
}

// Opening a sheet disables the focused control and Qt moves the focus on, to the text-size slider; when
// the sheet closes the focus is back where it was.
TEST(MainWindowKeyboard, FocusComesBackWhereItWasWhenASheetCloses) {
    struct Case {
        QString control;
        Command opens;
    };
    for (const Case& c :
         {Case{u"Edit"_s, Command::EditScript}, Case{u"Delete script"_s, Command::DeleteScript},
          Case{u"Script format & prompt"_s, Command::FormatHelp}, Case{u"Next section"_s, Command::NewScript},
          Case{u"Export…"_s, Command::ExportScript}}) {
        SCOPED_TRACE(c.control.toStdString());
        KeyboardFixture f;
        QAbstractButton* control = f.button(c.control);
        control->setFocus(Qt::TabFocusReason);
        f.window->actions().action(c.opens)->trigger();
        ASSERT_TRUE(f.window->presentations().busy());
        EXPECT_NE(f.window->focusWidget(), control);
        f.closePresentation();
        activate(f.window.get());
        KeyboardFixture::settle();
        EXPECT_EQ(stopName(*f.window, f.window->focusWidget()), c.control);
    }
}

// A section row keeps the focus through a sheet too; a control that is gone when the sheet closes (the
// last script deleted) leaves the focus where the window starts from.
TEST(MainWindowKeyboard, FocusAfterASheetWhereTheControlIsOrIsGone) {
    KeyboardFixture f;
    LibrarySectionRow* row = f.row(1);
    row->setFocus(Qt::TabFocusReason);
    f.window->actions().action(Command::EditScript)->trigger();
    f.closePresentation();
    activate(f.window.get());
    KeyboardFixture::settle();
    EXPECT_EQ(f.window->focusWidget(), row);

    f.button(u"Delete script"_s)->setFocus(Qt::TabFocusReason);
    f.messageBoxes.setNextAnswer(0); // "Delete script"
    f.window->actions().action(Command::DeleteScript)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.store->recordings().isEmpty() && !f.store->saving(); }));
    KeyboardFixture::settle();
    EXPECT_EQ(stopName(*f.window, f.window->focusWidget()), u"New script"_s);
}
