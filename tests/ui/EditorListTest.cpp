#include "tests/ui/EditorTestSupport.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// The long draft's list: the one scrolling area of the sheet.
QScrollBar* listScrollBar(const OpenEditor& open) {
    for (QAbstractScrollArea* area : open.editor->findChildren<QAbstractScrollArea*>())
        if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            return area->verticalScrollBar();
    return nullptr;
}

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
    EXPECT_GT(listScrollBar(open)->maximum(), 1000 * 100);
}

TEST(EditorList, RowsScrolledIntoViewEditTheirOwnSection) {
    OpenEditor open(makeRecording(1000, 86));
    QScrollBar* bar = listScrollBar(open);
    bar->setValue(bar->maximum() / 2);
    QLineEdit* seconds = nullptr;
    for (int section = 480; section < 520 && !seconds; ++section)
        if (const auto found = widgetsNamed<QLineEdit>(
                open.sheet(), u"Duration for Section "_s + QString::number(section) + u", in seconds"_s);
            !found.isEmpty() && found[0]->visibleRegion().isEmpty() == false)
            seconds = found[0];
    ASSERT_TRUE(seconds);
    const QString section = seconds->accessibleName().section(u' ', 2, 3).chopped(1);
    retype(seconds, u"0"_s);

    EXPECT_TRUE(showsText(open.sheet(), section + u": enter a whole number from 1 to 3,600 seconds."_s));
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
    QWidget* focused = window->focusWidget();
    ASSERT_EQ(spokenName(focused), u"Section title"_s);
    EXPECT_EQ(textOf(focused), u"Section 21"_s);
    EXPECT_FALSE(focused->visibleRegion().isEmpty());
    QTest::keyClick(focused, Qt::Key_End);
    type(focused, u"!"_s);
    EXPECT_EQ(open.editor->candidate()->cues[20].title, u"Section 21!"_s);

    // Backwards from the button below the list lands on the very last section.
    widgetNamed<QAbstractButton>(open.sheet(), u"Import a pasted Markdown table"_s)
        ->setFocus(Qt::TabFocusReason);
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
    listScrollBar(open)->setValue(listScrollBar(open)->maximum() / 2);
    listScrollBar(open)->setValue(listScrollBar(open)->maximum());

    ASSERT_EQ(window->focusWidget(), title);
    type(title, u"?"_s);
    EXPECT_EQ(open.editor->candidate()->cues[2].title, u"Section 3?"_s);
    EXPECT_EQ(open.editor->candidate()->cues[499].title, u"Section 500"_s);
    EXPECT_EQ(open.editor->candidate()->cues[999].title, u"Section 1000"_s);
}
