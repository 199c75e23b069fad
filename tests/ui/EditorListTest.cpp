/*
 * Tests the editor's list of sections, mostly on drafts of 1,000, where only a few rows of fields
 * exist and scrolling gives them other sections to show. The tests work through the fields, keys
 * and scroll bar, then compare what candidate() gives with the draft they expect. Those that
 * depend on keyboard focus activate the window first. The recurring question is whether an edit,
 * an undo step or the focus stays with its section when the row showing it is reused, hidden or
 * scrolled away.
 */
#include "core/ScriptFormat.h"
#include "tests/support/Watchdog.h"
#include "tests/ui/EditorTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// The long draft's list: the one scrolling area of the sheet.
QScrollBar* listScrollBar(const OpenEditor& open) {
    // The script fields are scroll areas too, so the list is told apart by its always-on vertical
    // bar; null when no area has one.
    for (QAbstractScrollArea* area : open.editor->findChildren<QAbstractScrollArea*>())
        if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            return area->verticalScrollBar();
    return nullptr;
}

// A widget gets real keyboard focus only in an active window, so this waits for activation. A
// timeout is recorded as a failure, but the test goes on.
QWidget* activate(const OpenEditor& open) {
    open.editor->activateWindow();
    if (!QTest::qWaitForWindowActive(open.editor.get()))
        ADD_FAILURE() << "the editor did not become active";
    return open.editor.get();
}

} // namespace

TEST(EditorList, ALongDraftBuildsOnlyTheRowsInView) {
    OpenEditor open(makeRecording(1000, 86));
    // A few rows' worth of fields, not thousands.
    EXPECT_LT(open.editor->findChildren<QPlainTextEdit*>().size(), 30);
    EXPECT_LT(open.editor->findChildren<QLineEdit*>().size(), 60);
    ASSERT_TRUE(listScrollBar(open));
    // Though few rows exist, the bar's range has to stand for the whole draft: more than 100 units
    // a section on average.
    EXPECT_GT(listScrollBar(open)->maximum(), 1000 * 100);
}

TEST(EditorList, RowsScrolledIntoViewEditTheirOwnSection) {
    OpenEditor open(makeRecording(1000, 86));
    QScrollBar* bar = listScrollBar(open);
    bar->setValue(bar->maximum() / 2);
    QLineEdit* seconds = nullptr;
    // Half way down lies near Section 500, but the exact rows depend on their heights, so this
    // takes the first field from 480 to 519 that is really in view. A row may be built yet lie
    // outside the viewport, hence the check of the visible region.
    for (int section = 480; section < 520 && !seconds; ++section)
        if (const auto found = widgetsNamed<QLineEdit>(
                open.sheet(), u"Duration for Section "_s + QString::number(section) + u", in seconds"_s);
            !found.isEmpty() && found[0]->visibleRegion().isEmpty() == false)
            seconds = found[0];
    ASSERT_TRUE(seconds);
    // Takes words 2 and 3, counted from 0, and drops the comma: "Duration for Section 500, in
    // seconds" gives "Section 500," and then "Section 500".
    const QString section = seconds->accessibleName().section(u' ', 2, 3).chopped(1);
    retype(seconds, u"0"_s);

    EXPECT_TRUE(showsText(open.sheet(), section + u": enter a whole number from 1 to 3,600 seconds."_s));
    // The trip to the top and back gives the rows a chance to show other sections, so the
    // out-of-range 0 has to return with its own section and must not turn up in Section 1.
    bar->setValue(0);
    bar->setValue(bar->maximum() / 2);
    EXPECT_EQ(widgetNamed<QLineEdit>(open.sheet(), seconds->accessibleName())->text(), u"0"_s);
    EXPECT_EQ(open.field(u"Duration for Section 1, in seconds"_s)->text(), u"86"_s);
}

TEST(EditorList, TabWalksThroughEverySectionInOrder) {
    OpenEditor open(makeRecording(1000, 86));
    QWidget* window = activate(open);
    open.field(u"Script name"_s)->setFocus(Qt::TabFocusReason);

    // Title, seconds, remove and script text per section; well past the rows first in view.
    for (int press = 0; press < 4 * 20 + 1; ++press)
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    // The first Tab lands on the title of Section 1 and each further four move on by one section,
    // so press 81 lands on the title of Section 21, which is cues[20].
    QWidget* focused = window->focusWidget();
    ASSERT_EQ(spokenName(focused), u"Section title"_s);
    EXPECT_EQ(textOf(focused), u"Section 21"_s);
    EXPECT_FALSE(focused->visibleRegion().isEmpty());
    QTest::keyClick(focused, Qt::Key_End);
    type(focused, u"!"_s);
    EXPECT_EQ(open.editor->candidate()->cues[20].title, u"Section 21!"_s);

    // Backwards from the button below the list (Add section is disabled at 1,000) lands on the very last
    // section.
    widgetNamed<QAbstractButton>(open.sheet(), u"Fit times to the text"_s)->setFocus(Qt::TabFocusReason);
    // The list was last scrolled to about Section 21, so this one step back has to bring the last
    // row into view as well as focus it.
    QTest::keyClick(window->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(spokenName(window->focusWidget()), u"Script text for Section 1000"_s);
    EXPECT_FALSE(window->focusWidget()->visibleRegion().isEmpty());
}

TEST(EditorList, TheFieldBeingEditedKeepsItsSectionWhenScrolledAway) {
    OpenEditor open(makeRecording(1000, 86));
    QWidget* window = activate(open);
    QLineEdit* title = open.sectionTitles().at(2);
    ASSERT_EQ(title->text(), u"Section 3"_s);
    title->setFocus(Qt::MouseFocusReason);
    // Two stops, in the middle and at the end, give the list two chances to take the focused row
    // for another section.
    listScrollBar(open)->setValue(listScrollBar(open)->maximum() / 2);
    listScrollBar(open)->setValue(listScrollBar(open)->maximum());

    ASSERT_EQ(window->focusWidget(), title);
    type(title, u"?"_s);
    EXPECT_EQ(open.editor->candidate()->cues[2].title, u"Section 3?"_s);
    // Sections 500 and 1000 lie about where the two scrolls stopped; a reused row would have put
    // the typed character into one of these instead of Section 3.
    EXPECT_EQ(open.editor->candidate()->cues[499].title, u"Section 500"_s);
    EXPECT_EQ(open.editor->candidate()->cues[999].title, u"Section 1000"_s);
}

TEST(EditorList, UndoInAReusedRowNeverBringsBackAnotherSectionsText) {
    // Every section holds the same seconds and the same (empty) script, so a reused row finds its fields
    // already showing the new section's text.
    struct Case {
        QString field;
        // Ends with the text it began with, but leaves steps in the field's undo history.
        std::function<void(QWidget*)> editBackAndForth;
    };
    const QList<Case> cases = {
        {u"Duration for Section 3, in seconds"_s,
         [](QWidget* field) {
             retype(field, u"0"_s);
             retype(field, u"86"_s);
         }},
        {u"Script text for Section 3"_s,
         [](QWidget* field) {
             type(field, u"x"_s);
             QTest::keyClick(field, Qt::Key_Backspace);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.toStdString());
        Recording draft = makeRecording(1000, 86);
        for (Cue& cue : draft.cues)
            cue.script.clear();
        OpenEditor open(draft);
        QWidget* window = activate(open);
        QWidget* field = widgetNamed<QWidget>(open.sheet(), c.field);
        ASSERT_TRUE(field);
        field->setFocus(Qt::MouseFocusReason);
        c.editBackAndForth(field);
        // The draft is unchanged at this point, so a later difference can only come from the undo.
        ASSERT_EQ(*open.editor->candidate(), draft);

        // Once focus has left it, the row is free to show a section further down.
        open.field(u"Script name"_s)->setFocus(Qt::MouseFocusReason);
        listScrollBar(open)->setValue(listScrollBar(open)->maximum() / 2);
        // The same widget must now be in use under another section's name; without that proof of
        // reuse the undo below would test nothing.
        ASSERT_TRUE(field->isVisible());
        ASSERT_NE(field->accessibleName(), c.field);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(window->focusWidget(), field);
        // If the history outlived the change of section, this would put Section 3's old "0" or "x"
        // into the section the row shows now.
        QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
        const Result<Recording> after = open.editor->candidate();
        ASSERT_TRUE(after.has_value()) << after.error().message.toStdString();
        EXPECT_EQ(*after, draft);
        EXPECT_EQ(textOf(field), c.field.startsWith(u"Duration"_s) ? u"86"_s : QString());
    }
}

TEST(EditorList, ARowLeftWithoutASectionIgnoresEdits) {
    OpenEditor open(makeRecording(3, 86));
    auto* seconds = open.field(u"Duration for Section 3, in seconds"_s);
    QPlainTextEdit* script = open.textEditor(u"Script text for Section 3"_s);
    ASSERT_TRUE(seconds && script);
    open.button(u"Remove section Section 3"_s)->click();
    ASSERT_FALSE(script->isVisible());
    const Result<Recording> before = open.editor->candidate();
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(before->cues.size(), 2);

    // These pointers still lead to the removed section's fields, so the test relies on the row
    // being hidden and kept, not deleted. Neither edit may reach the two sections that are left.
    type(seconds, u"0"_s);
    script->insertPlainText(u"lost"_s);
    EXPECT_EQ(*open.editor->candidate(), *before);
}

// Qt lays out a run without a break opportunity in time that grows with the square of its length when it
// may break at word boundaries: a legal file whose script cell is one run of letters took minutes.
TEST(EditorList, ALegalFileWithAnUnbrokenTwoMegabyteCellOpensAndTakesTyping) {
    const QByteArray head = "| Section | Time | Script |\n| --- | --- | --- |\n| Intro | 0:00\u20130:10 | ";
    const QByteArray tail = " |\n";
    // The sizes are in bytes, and the dash in the time range takes three in UTF-8, so counting
    // head and tail this way makes the file exactly 2,000,000 bytes long.
    const qsizetype letters = 2'000'000 - head.size() - tail.size();
    QTemporaryDir folder;
    const QString path = folder.filePath(u"exactly2M.md"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(head + QByteArray(letters, 'a') + tail);
    file.close();
    ASSERT_EQ(QFileInfo(path).size(), 2'000'000);
    const Result<Recording> imported = ScriptFormat::read(path);
    ASSERT_TRUE(imported.has_value()) << imported.error().message.toStdString();

    // Declared outside the guarded block so that the editor outlives the watchdog, and the checks
    // after it do not count towards the limit.
    std::unique_ptr<OpenEditor> open;
    {
        const Watchdog watchdog(std::chrono::seconds(10), "opening the editor on a 2 MB unbroken cell");
        open = std::make_unique<OpenEditor>(*imported);
        QPlainTextEdit* script = open->textEditor(u"Script text for Intro"_s);
        ASSERT_TRUE(script);
        EXPECT_EQ(script->toPlainText().size(), letters);
        script->setFocus(Qt::MouseFocusReason);
        type(script, u"b"_s);
        // Paints the editor at once, so that layout work put off until painting also falls within
        // the watchdog's time.
        open->editor->grab();
    }
    // The cell's letters plus the one typed "b".
    EXPECT_EQ(open->editor->candidate()->cues[0].script.size(), letters + 1);
    EXPECT_TRUE(open->editor->changed());
}
