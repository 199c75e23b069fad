/*
 * Checks the format help sheet: its layout, copying the prompt to the clipboard, saving the
 * example file and closing with Return. OpenFormatHelp shows the sheet with its own file dialogs
 * and message boxes, through which a test picks a path, cancels a panel or reads an alert. Writing
 * does not end with the click, so saveExampleTo() waits for an outcome and then for writing() to
 * turn false before a test looks at the result. Files go to temporary folders, while the clipboard
 * is shared and has to be set to a known text first.
 */
#include "ui/sheets/FormatHelp.h"
#include "core/ScriptFormat.h"
#include "platform/Clipboard.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBoxes.h"
#include "tests/ui/SheetTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// A file that cannot be opened reads as empty, so a missing file needs no special case when this
// is polled during a write.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A format help sheet shown on its own, with panels and alerts a test can answer.
struct OpenFormatHelp {
    OpenFormatHelp() : sheet(std::make_unique<FormatHelp>(fileDialogs, messageBoxes)) {
        sheet->show();
        if (!QTest::qWaitForWindowExposed(sheet.get()))
            ADD_FAILURE() << "the sheet did not show";
    }
    QAbstractButton* button(const QString& name) const { return buttonNamed(sheet.get(), name); }
    // Saves the example to `path` as if the user had picked it in the panel, and waits for the write.
    void saveExampleTo(const QString& path) {
        // Must come before the click, because the click is what asks for a file name.
        fileDialogs.setNextFileName(path);
        button(u"Save example .md\u2026"_s)->click();
        // Either outcome ends the wait: an alert, or a file that holds the complete example.
        // Comparing the whole content keeps a half-written or older file from counting as done.
        const auto ended = [&] {
            return messageBoxes.lastShown() || contents(path) == ScriptFormat::example().toUtf8();
        };
        if (!QTest::qWaitFor(ended))
            ADD_FAILURE() << "the example was neither written nor refused";
        // The bytes can be in place before the sheet has noticed that the write is over, so its
        // own state is awaited as well.
        if (!QTest::qWaitFor([this] { return !sheet->writing(); }))
            ADD_FAILURE() << "the write did not end";
    }

    // Both are declared before the sheet because members are built in this order and destroyed in
    // reverse. They exist when the sheet is handed them and outlive it.
    FileDialogs fileDialogs;
    MessageBoxes messageBoxes;
    std::unique_ptr<FormatHelp> sheet;
};

} // namespace

TEST(FormatHelpLayout, ShowsTheHeadingTextPromptAndButtons) {
    OpenFormatHelp open;
    QWidget* sheet = open.sheet.get();

    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->minimumSize(), QSize(620, 500));
    EXPECT_EQ(sheet->sizeHint(), QSize(740, 650));
    EXPECT_TRUE(showsText(sheet, u"Script format & prompt"_s));
    EXPECT_TRUE(showsText(sheet,
                          u"Copy this prompt into your writing assistant, replace the brief, and save its "
                          u"output as a .md file. Drop that file into Pacewell to preview and save it."_s));

    auto* prompt = widgetNamed<QPlainTextEdit>(sheet, u"Prompt"_s);
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->toPlainText(), ScriptFormat::prompt());
    EXPECT_TRUE(prompt->isReadOnly());
    // Read-only must not mean unselectable: the prompt can still be marked by mouse and by
    // keyboard to copy a part of it.
    EXPECT_TRUE(prompt->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_TRUE(prompt->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_EQ(prompt->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(isMonospaced(prompt->font()));

    EXPECT_FALSE(open.button(u"Copy prompt"_s)->icon().isNull());
    EXPECT_TRUE(open.button(u"Save example .md\u2026"_s));
    auto* done = qobject_cast<QPushButton*>(open.button(u"Done"_s));
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->isDefault());
}

TEST(FormatHelpCopy, CopiesThePromptExactlyAndSaysSo) {
    // Puts a different text on the clipboard, so that a prompt left there by an earlier copy
    // cannot satisfy the check.
    Clipboard::setText(u"something else"_s);
    {
        OpenFormatHelp open;
        open.button(u"Copy prompt"_s)->click();
        EXPECT_EQ(Clipboard::text(), ScriptFormat::prompt());
        EXPECT_TRUE(Clipboard::text().endsWith(u"[Your brief here]"_s));
        ASSERT_TRUE(open.button(u"Prompt copied"_s));

        // Replaces the copied text to show that the renamed button still copies and does not
        // merely keep its label.
        Clipboard::setText(u"overwritten"_s);
        open.button(u"Prompt copied"_s)->click();
        EXPECT_EQ(Clipboard::text(), ScriptFormat::prompt());
        EXPECT_TRUE(open.button(u"Prompt copied"_s));
    }
    // The first sheet is gone by now. The "Prompt copied" label belongs to one sheet, so a new one
    // starts with "Copy prompt" again.
    OpenFormatHelp again;
    EXPECT_TRUE(again.button(u"Copy prompt"_s));
}

TEST(FormatHelpExample, ReplacesAnExistingFileWithTheExampleThatImportsBack) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"script-example.md"_s);
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Much longer than the 340 bytes of the example, so writing over the old file without cutting
    // it short would leave a tail of x characters.
    old.write(QByteArray(5000, 'x'));
    old.close();

    OpenFormatHelp open;
    open.saveExampleTo(path);

    const QByteArray written = contents(path);
    EXPECT_EQ(written.size(), 340);
    EXPECT_EQ(written, ScriptFormat::example().toUtf8());
    EXPECT_FALSE(written.endsWith('\n'));
    EXPECT_FALSE(open.messageBoxes.lastShown());
    // Hidden files are listed too, so a temporary file left beside the target would be noticed.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"script-example.md"_s});
    // Reads the saved file back with the importer, so the example offered to users has to be a
    // valid script itself.
    const Result<Recording> imported = ScriptFormat::read(path);
    ASSERT_TRUE(imported);
    EXPECT_EQ(imported->title, u"App Review recording"_s);
    EXPECT_EQ(imported->cues.size(), 3);
    EXPECT_TRUE(open.sheet->isVisible());
}

TEST(FormatHelpExample, TheSavePanelProposesTheExampleNameAndCancellingWritesNothing) {
    QTemporaryDir folder;
    OpenFormatHelp open;
    open.button(u"Save example .md\u2026"_s)->click();
    QFileDialog* panel = open.fileDialogs.current();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
    ASSERT_FALSE(panel->selectedFiles().isEmpty());
    EXPECT_TRUE(panel->selectedFiles().constFirst().endsWith(u"/script-example.md"_s));
    EXPECT_EQ(panel->defaultSuffix(), u"md"_s);
    // Points the panel at the watched folder before it is rejected, so a file written in spite of
    // the cancel would be likely to show up in the check below.
    panel->setDirectory(folder.path());
    panel->reject();

    // Lets events that are already queued run first, so a write started by them would still be
    // caught.
    QTest::qWait(0);
    EXPECT_FALSE(open.sheet->writing());
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
    EXPECT_FALSE(open.messageBoxes.lastShown());
    EXPECT_TRUE(open.sheet->isVisible());
}

TEST(FormatHelpExample, AFailingWriteShowsTheSystemsReasonAndKeepsTheSheet) {
    QTemporaryDir folder;
    // A regular file where the folder should be fails even for root.
    const QString blocker = folder.filePath(u"not-a-folder"_s);
    // Creates the blocker as an empty regular file. The save path then treats it as a folder, so
    // opening the target fails whatever the permissions are.
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    OpenFormatHelp open;
    open.saveExampleTo(blocker + u"/script-example.md"_s);

    ASSERT_TRUE(open.messageBoxes.lastShown());
    EXPECT_EQ(open.messageBoxes.lastShown()->title, u"Could not save the example file."_s);
    EXPECT_TRUE(open.messageBoxes.lastShown()->message.contains(u"script-example.md"_s));
    // The system's reason for a path that leads through a regular file speaks of a directory. Only
    // that word is compared, in either case, and the whole message is printed if it is absent.
    EXPECT_TRUE(open.messageBoxes.lastShown()->message.contains(u"directory"_s, Qt::CaseInsensitive))
        << open.messageBoxes.lastShown()->message.toStdString();
    ASSERT_TRUE(open.messageBoxes.current());
    EXPECT_TRUE(open.messageBoxes.current()->isVisible());
    // Answers the alert, after which the sheet must still be open and ready for another attempt.
    open.messageBoxes.current()->accept();
    EXPECT_TRUE(open.sheet->isVisible());
    EXPECT_TRUE(open.button(u"Save example .md\u2026"_s)->isEnabled());
}

TEST(FormatHelpDone, ReturnClosesTheSheetFromThePrompt) {
    OpenFormatHelp open;
    QSignalSpy accepted(open.sheet.get(), &QDialog::accepted);
    // The key goes to the prompt and not to the button, so the text area must not keep Return for
    // itself.
    QTest::keyClick(widgetNamed<QPlainTextEdit>(open.sheet.get(), u"Prompt"_s), Qt::Key_Return);
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_FALSE(open.sheet->isVisible());
}
