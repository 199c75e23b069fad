/*
 * Exercises the two ways out of the edit sheet: storing the draft and giving it up. The tests open
 * a sheet on a generated recording, drive it with typing, clicks and key presses on controls
 * looked up by name, then read back both the widgets and the recordings handed to the fake save.
 * That save stays pending until the test finishes or abandons it, so the locked state in between
 * can be checked first. The sheet reacts to an outcome through the event loop, which is why waits
 * follow it.
 */
#include "tests/ui/EditorTestSupport.h"

#include <QPushButton>
#include <QSignalSpy>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every control a user could change the draft or leave the sheet with.
QList<QWidget*> controls(const OpenEditor& open) {
    // The names below contain "Section 1", so the draft needs a section with that title at the
    // time of the call.
    QList<QWidget*> result{open.field(u"Script name"_s),
                           open.field(u"Duration for Section 1, in seconds"_s),
                           open.textEditor(u"Script text for Section 1"_s),
                           open.button(u"Remove section Section 1"_s),
                           open.button(u"Add section"_s),
                           open.button(u"Import a pasted Markdown table"_s),
                           open.button(u"Cancel"_s),
                           open.button(u"Save script"_s)};
    for (QLineEdit* title : open.sectionTitles())
        result.append(title);
    return result;
}

} // namespace

TEST(EditorSave, ASuccessfulSaveStoresTheCandidateAndCloses) {
    const Recording draft = makeRecording(2);
    OpenEditor open(draft);
    retype(open.field(u"Duration for Section 2, in seconds"_s), u"0045"_s);
    // A spy records just the signals emitted after its creation, so it has to exist before the
    // save ends.
    QSignalSpy accepted(open.editor.get(), &QDialog::accepted);

    open.button(u"Save script"_s)->click();
    ASSERT_EQ(open.save.saved.size(), 1);
    EXPECT_EQ(open.save.saved[0].id, draft.id);
    EXPECT_EQ(open.save.saved[0].cues[1].seconds, 45);
    // The fake was called during the click but has not answered yet, so the sheet stays up and
    // reports progress.
    EXPECT_TRUE(open.editor->isVisible());
    EXPECT_TRUE(showsText(open.sheet(), u"Saving\u2026"_s));

    open.save.finish({});
    // wait() counts signals that arrive while it runs, so the sheet must accept from the event
    // loop and not inside finish().
    ASSERT_TRUE(accepted.wait(5000));
    EXPECT_FALSE(open.editor->isVisible());
    EXPECT_FALSE(open.editor->saving());
    EXPECT_EQ(open.save.saved.size(), 1);
}

TEST(EditorSave, ReturnInAFieldSaves) {
    OpenEditor open(makeRecording(2));
    QTest::keyClick(open.field(u"Script name"_s), Qt::Key_Return);
    EXPECT_EQ(open.save.saved.size(), 1);
}

TEST(EditorSave, ReturnDoesNothingWhileTheScriptHasAProblem) {
    OpenEditor open(makeRecording(2));
    retype(open.field(u"Script name"_s), QString());
    QTest::keyClick(open.field(u"Script name"_s), Qt::Key_Return);
    EXPECT_TRUE(open.save.saved.isEmpty());
}

TEST(EditorSave, WhileSavingNothingCanBeEditedOrClosed) {
    OpenEditor open(makeRecording(1));
    // An unchanged sheet closes without asking, so the draft is changed first. The absent
    // confirmation further down is then due to the pending save.
    type(open.field(u"Script name"_s), u"!"_s);
    // Collected before the click so that the same widgets can be checked during the save and again
    // after it has failed.
    const QList<QWidget*> all = controls(open);
    open.button(u"Save script"_s)->click();

    ASSERT_TRUE(open.editor->saving());
    for (const QWidget* control : all)
        EXPECT_FALSE(control->isEnabled()) << spokenName(control).toStdString();
    QTest::keyClick(open.editor.get(), Qt::Key_Escape);
    EXPECT_FALSE(open.editor->close());
    EXPECT_TRUE(open.editor->isVisible());
    EXPECT_FALSE(open.confirmation());

    open.save.finish(failure(u"The disk is full."_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open.editor->saving(); }));
    for (const QWidget* control : all)
        EXPECT_TRUE(control->isEnabled()) << spokenName(control).toStdString();
}

TEST(EditorSave, AFailedSaveKeepsTheDraftAndSaysWhy) {
    OpenEditor open(makeRecording(2));
    retype(open.field(u"Script name"_s), u"Kept"_s);
    retype(open.field(u"Duration for Section 1, in seconds"_s), u"12"_s);
    open.saveWith(failure(u"The disk is full."_s));

    const QString message = u"Could not save. Your draft is still here. The disk is full."_s;
    EXPECT_TRUE(open.editor->isVisible());
    EXPECT_TRUE(showsText(open.sheet(), message));
    EXPECT_TRUE(showsText(open.sheet(), u"Changes save locally on this computer."_s));
    EXPECT_EQ(open.field(u"Script name"_s)->text(), u"Kept"_s);
    EXPECT_EQ(open.field(u"Duration for Section 1, in seconds"_s)->text(), u"12"_s);
    EXPECT_TRUE(open.editor->changed());
    EXPECT_TRUE(open.button(u"Save script"_s)->isEnabled());

    // The reason stays in view while the user goes on editing, until the next attempt.
    type(open.sectionTitles()[0], u"x"_s);
    EXPECT_TRUE(showsText(open.sheet(), message));
    // The failed attempt was recorded too, at index 0, so the retry is found at index 1.
    open.saveWith({});
    EXPECT_FALSE(open.editor->isVisible());
    ASSERT_EQ(open.save.saved.size(), 2);
    EXPECT_EQ(open.save.saved[1].title, u"Kept"_s);
    EXPECT_EQ(open.save.saved[1].cues[0].title, u"Section 1x"_s);
}

TEST(EditorSave, ASaveThatNeverAnswersStillGivesTheSheetBack) {
    OpenEditor open(makeRecording(1));
    open.button(u"Save script"_s)->click();
    // The fake holds the last reference to the promise. Destroying an unfinished QPromise cancels
    // its future, so the sheet sees the save end with no result and has to supply a reason of its
    // own.
    open.save.abandon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open.editor->saving(); }));

    EXPECT_TRUE(open.editor->isVisible());
    EXPECT_TRUE(showsText(
        open.sheet(),
        u"Could not save. Your draft is still here. The save was interrupted before it finished."_s));
    EXPECT_TRUE(open.button(u"Save script"_s)->isEnabled());
}

TEST(EditorDiscard, KeepEditingReturnsToTheDraftAndDiscardClosesWithoutSaving) {
    OpenEditor open(makeRecording(2));
    type(open.field(u"Script name"_s), u"!"_s);

    open.button(u"Cancel"_s)->click();
    QMessageBox* box = open.confirmation();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->buttonRole(buttonNamed(box, u"Discard changes"_s)), QMessageBox::DestructiveRole);
    // Return keeps the draft.
    ASSERT_TRUE(box->defaultButton());
    EXPECT_EQ(box->defaultButton()->text(), u"Keep editing"_s);
    buttonNamed(box, u"Keep editing"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !open.confirmation(); }));
    EXPECT_TRUE(open.editor->isVisible());
    EXPECT_EQ(open.field(u"Script name"_s)->text(), u"Demo!"_s);

    // Created after the first round, so it counts this Cancel alone. Nothing waits after the
    // discard click: the sheet has to be rejected by the time click() returns.
    QSignalSpy rejected(open.editor.get(), &QDialog::rejected);
    open.button(u"Cancel"_s)->click();
    ASSERT_TRUE(open.confirmation());
    buttonNamed(open.confirmation(), u"Discard changes"_s)->click();
    EXPECT_EQ(rejected.size(), 1);
    EXPECT_FALSE(open.editor->isVisible());
    EXPECT_TRUE(open.save.saved.isEmpty());
}

TEST(EditorDiscard, EscapeAndTheCloseButtonAskWhileChangedAndCloseOtherwise) {
    {
        OpenEditor open(makeRecording(2));
        type(open.textEditor(u"Script text for Section 1"_s), u"x"_s);
        // The key goes to the text area and not to the sheet, so Escape must work while the user
        // is typing a script.
        QTest::keyClick(open.textEditor(u"Script text for Section 1"_s), Qt::Key_Escape);
        EXPECT_TRUE(open.editor->isVisible());
        ASSERT_TRUE(open.confirmation());
        buttonNamed(open.confirmation(), u"Keep editing"_s)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open.confirmation(); }));

        // close() returns false when the close event is refused; the sheet stays and asks again,
        // although the question was answered once before.
        EXPECT_FALSE(open.editor->close());
        EXPECT_TRUE(open.editor->isVisible());
        EXPECT_TRUE(open.confirmation());
    }
    {
        OpenEditor open(makeRecording(2));
        QTest::keyClick(open.field(u"Script name"_s), Qt::Key_Escape);
        EXPECT_FALSE(open.editor->isVisible());
    }
    {
        OpenEditor open(makeRecording(2));
        EXPECT_TRUE(open.editor->close());
    }
}
