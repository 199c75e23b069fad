/*
 * Exercises the file panels and message boxes through the callbacks that deliver their answers.
 * When a setNext call has queued an answer, no dialog is shown and the callback runs later from
 * the event loop, so the tests wait for it with qWaitFor. With nothing queued, a real window-modal
 * dialog can be reached through current(); the tests dismiss it by hand and find that the callback
 * has already run. In the file panel tests the outer optional tells whether the callback ran, and
 * the inner one whether a path was chosen.
 */
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(FileDialogs, SeamAnswersLaterAndOnlyOnce) {
    FileDialogs dialogs;
    QWidget window;
    std::optional<std::optional<QString>> answer;
    dialogs.setNextFileName(u"/tmp/script.md"_s);
    dialogs.openMarkdown(&window, [&](std::optional<QString> path) { answer = path; });
    EXPECT_FALSE(answer.has_value()); // never from inside the call, as a real panel
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(*answer, u"/tmp/script.md"_s);
    EXPECT_EQ(dialogs.current(), nullptr);

    // Clearing the outer optional means that only the second callback can end the wait below. The
    // queued nullopt plays a cancelled panel: the callback still runs, but carries no path.
    answer.reset();
    dialogs.setNextFileName(std::nullopt);
    dialogs.saveMarkdown(&window, u"Demo.md"_s, [&](std::optional<QString> path) { answer = path; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value());
}

TEST(FileDialogs, RealPanelsAreWindowModalWithTheMarkdownFilterAndReportCancel) {
    FileDialogs dialogs;
    QWidget window;
    window.show();
    std::optional<std::optional<QString>> answer;
    dialogs.saveMarkdown(&window, u"A-B.md"_s, [&](std::optional<QString> path) { answer = path; });
    QFileDialog* panel = dialogs.current();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    EXPECT_EQ(panel->defaultSuffix(), u"md"_s);
    EXPECT_EQ(panel->acceptMode(), QFileDialog::AcceptSave);
    // Qt does not hand a parent's palette and font down to a separate window unless this attribute
    // is set on it.
    EXPECT_TRUE(panel->testAttribute(Qt::WA_WindowPropagation));
    panel->reject();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());

    answer.reset();
    dialogs.openMarkdown(&window, [&](std::optional<QString> path) { answer = path; });
    ASSERT_NE(dialogs.current(), nullptr);
    EXPECT_EQ(dialogs.current()->nameFilters(), QStringList{u"Markdown (*.md *.markdown)"_s});
    EXPECT_EQ(dialogs.current()->fileMode(), QFileDialog::ExistingFile);
    dialogs.current()->reject();
    EXPECT_TRUE(answer.has_value());
}

TEST(MessageBoxes, ConfirmationReportsTheChosenButtonByRole) {
    MessageBoxes boxes;
    QWidget window;
    window.show();
    struct Case {
        const char* press;
        int defaultButton;
        // Position in the button list given to ask(): 0 is "Delete script", 1 is "Cancel". Escape
        // is tried with default button 0, so an answer of 1 can only come from the reject role and
        // not from the default.
        std::optional<int> expected;
    };
    // Return answers with the default button, whichever it is; Escape always with the reject role.
    for (const Case& c : {Case{"Delete script", 1, 0}, Case{"Cancel", 1, 1}, Case{"Escape", 0, 1},
                          Case{"Return", 1, 1}, Case{"Return", 0, 0}}) {
        std::optional<std::optional<int>> answer;
        boxes.ask(
            &window, u"Delete this saved script?"_s, u"You can undo deletion from the Edit menu."_s,
            {{u"Delete script"_s, QMessageBox::DestructiveRole}, {u"Cancel"_s, QMessageBox::RejectRole}},
            c.defaultButton, [&](std::optional<int> chosen) { answer = chosen; });
        QMessageBox* box = boxes.current();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), u"Delete this saved script?"_s);
        EXPECT_EQ(box->informativeText(), u"You can undo deletion from the Edit menu."_s);
        EXPECT_EQ(box->windowModality(), Qt::WindowModal);
        // The wrapper makes this a comparison of text; two char pointers would be compared by
        // address.
        if (QByteArray(c.press) == "Escape") {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (QByteArray(c.press) == "Return") {
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            for (QAbstractButton* button : box->buttons())
                if (button->text() == QString::fromUtf8(c.press))
                    button->click();
        }
        ASSERT_TRUE(answer.has_value()) << c.press;
        EXPECT_EQ(*answer, c.expected) << c.press;
    }
}

TEST(MessageBoxes, ErrorAndSeamRecordWhatWasSaid) {
    MessageBoxes boxes;
    QWidget window;
    bool closed = false;
    // An error box has the single button OK, so the queued answer 0 stands for pressing it.
    boxes.setNextAnswer(0);
    boxes.showError(&window, u"Pacewell"_s, u"Could not delete the script. Disk full."_s,
                    [&] { closed = true; });
    // What was said is recorded during the call itself, while the closing callback is waited for
    // at the end.
    ASSERT_TRUE(boxes.lastShown().has_value());
    EXPECT_EQ(boxes.lastShown()->title, u"Pacewell"_s);
    EXPECT_EQ(boxes.lastShown()->message, u"Could not delete the script. Disk full."_s);
    EXPECT_EQ(boxes.lastShown()->buttons, QStringList{u"OK"_s});
    EXPECT_EQ(boxes.current(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }));
}
