/*
 * Drives a whole window through creating, importing, dropping, exporting and editing scripts, and
 * checks the library, the alerts and the presentation state afterwards. Each test builds a
 * WindowFixture, queues the answers that file dialogs or message boxes will need, then triggers a
 * command or sends a drop. Imports, saves and exports finish later, so the tests wait for the
 * editor, an alert or a cleared presentation flag before they look at the outcome. Queued answers
 * must be set before the action that asks for them.
 */
#include "core/ScriptFormat.h"
#include "tests/ui/SheetTestSupport.h"
#include "tests/ui/WindowFixture.h"
#include "ui/window/DropOverlay.h"
#include "ui/window/ScriptFiles.h"
#include "ui/window/WindowActions.h"

#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using Command = WindowCommands::Command;

namespace {

// Two valid sections and no title line, so an import has to take the title from the file name
// unless a test puts a heading in front.
const QByteArray table =
    "| Section | Time | Script |\n| --- | --- | --- |\n| Intro | 0:00\u20130:10 | Hello |\n"
    "| Outro | 0:10\u20130:30 | Bye |\n";

// Markdown files for a test to import, in a folder of their own.
struct Files {
    // The folder is deleted with this object, so it has to outlive any window that still reads
    // from it.
    QTemporaryDir dir;
    // A failed write marks the test as failed but still returns the path, so the caller carries
    // on. The file is closed on return and its bytes are there for the next reader.
    QString write(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "could not write " << name.toStdString();
        return path;
    }
};

// Drops `paths` on the window as a file manager would; true when the window took the drop.
bool drop(MainWindow& window, const QStringList& paths) {
    // Both events point to this local object. That works because sendEvent delivers them before it
    // returns; posted events would outlive it.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    const QPoint centre = window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent dropped(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &dropped);
    return dropped.isAccepted();
}

void trigger(const WindowFixture& f, Command command) {
    f.window->actions().action(command)->trigger();
}

bool allowed(const WindowFixture& f, Command command) {
    return f.window->actions().action(command)->isEnabled();
}

// Waits for either outcome, so a refused file ends the wait as soon as its alert appears. Null
// then means an alert, or a timeout, which is recorded as a failure.
Editor* awaitEditor(const WindowFixture& f) {
    if (!QTest::qWaitFor([&] { return f.window->editor() != nullptr || f.messageBoxes.current(); }))
        ADD_FAILURE() << "neither the editor nor an alert opened";
    return f.window->editor();
}

// Empty when no box is open, so comparing with a non-empty message also proves that an alert is
// showing.
QString alertText(const WindowFixture& f) {
    QMessageBox* box = f.messageBoxes.current();
    return box ? box->informativeText() : QString();
}

// Only clicks. Callers wait for `editing` to clear before they count the stored scripts.
void save(Editor* editor) {
    buttonNamed(editor, u"Save script"_s)->click();
}

} // namespace

TEST(ScriptFileFlows, NewScriptOpensTheTemplateAndCancelWritesNothing) {
    WindowFixture f("[]");
    f.showWithScript();
    // The library's raw bytes, compared again after Cancel, would reveal even a rewrite that left
    // the number of scripts alone.
    const QByteArray before = f.library.readBytes();
    trigger(f, Command::NewScript);
    Editor* editor = f.window->editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(widgetNamed<QLineEdit>(editor, u"Script name"_s)->text(), u"Untitled script"_s);
    const QList<QLineEdit*> titles = widgetsNamed<QLineEdit>(editor, u"Section title"_s);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.first()->text(), u"Section 1"_s);
    const Result<Recording> draft = editor->candidate();
    ASSERT_TRUE(draft.has_value());
    EXPECT_EQ(draft->cues.first().seconds, 10);
    EXPECT_TRUE(draft->cues.first().script.isEmpty());
    // A fresh id keeps the draft apart from the script already open, which a save under the same
    // id could replace.
    EXPECT_NE(draft->id, f.store->recording()->id);
    buttonNamed(editor, u"Cancel"_s)->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().editing; }));
    EXPECT_EQ(f.library.readBytes(), before);
}

TEST(ScriptFileFlows, ImportedFilesArePreviewsUntilSavedAndEachSaveAddsAScript) {
    // A heading wins over the file name. Without one, only the last extension goes: "Launch:
    // v2.markdown" becomes "Launch: v2".
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        QString title;
    } cases[] = {{"title line", u"talk.md"_s, "# My talk\n\n" + table, u"My talk"_s},
                 {"file name", u"Launch: v2.markdown"_s, table, u"Launch: v2"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f("[]");
        f.showWithScript();
        Files files;
        const QString path = files.write(c.file, c.bytes);
        // The same file is imported twice, to show that the second save adds a script instead of
        // replacing the first.
        for (int time = 1; time <= 2; ++time) {
            f.fileDialogs.setNextFileName(path);
            trigger(f, Command::ImportMarkdown);
            Editor* editor = awaitEditor(f);
            ASSERT_NE(editor, nullptr) << alertText(f).toStdString();
            EXPECT_EQ(widgetNamed<QLineEdit>(editor, u"Script name"_s)->text(), c.title);
            EXPECT_EQ(widgetsNamed<QLineEdit>(editor, u"Section title"_s).size(), 2);
            // The fixture starts with one script, so the count is 1 before the first save and 2
            // before the second.
            EXPECT_EQ(f.store->recordings().size(), time); // nothing stored yet
            save(editor);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().editing; }));
            EXPECT_EQ(f.store->recordings().size(), time + 1);
        }
        const QList<Recording> stored = f.store->recordings();
        EXPECT_EQ(stored[1].title, c.title);
        EXPECT_EQ(stored[2].title, c.title);
        EXPECT_NE(stored[1].id, stored[2].id);
    }
}

TEST(ScriptFileFlows, EveryRefusedFileReachesTheAlertAndOpensNothing) {
    Files files;
    // Each file breaks one rule: the suffix, the size (the table plus 2,000,001 spaces is over 2
    // MB), the encoding (a lone 0xE9 before a newline is not valid UTF-8) or the table ("soon" is
    // not a time range).
    const struct {
        const char* name;
        QString path;
        QString message; // empty: the reader's own sentence
    } cases[] = {
        {"extension", files.write(u"notes.txt"_s, table), u"Choose a .md or .markdown file."_s},
        {"too large", files.write(u"big.md"_s, table + QByteArray(2'000'001, ' ')),
         u"This file is too large. Choose a Markdown script smaller than 2 MB."_s},
        {"not UTF-8", files.write(u"latin.md"_s, "# Caf\xe9\n\n" + table),
         u"Save the Markdown file with UTF-8 encoding and try again."_s},
        {"bad table",
         files.write(u"bad.md"_s, "| Section | Time | Script |\n| --- | --- | --- |\n| A | soon | x |\n"),
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFixture f("[]");
        f.showWithScript();
        const QByteArray before = f.library.readBytes();
        // The window takes the drop even for these files, because one file is an acceptable drop.
        // The refusal comes afterwards as an alert.
        ASSERT_TRUE(drop(*f.window, {c.path}));
        EXPECT_EQ(awaitEditor(f), nullptr);
        // Reading the same file directly shows that the reader itself refuses it, and supplies the
        // sentence expected where the case lists none.
        const Result<Recording> read = ScriptFormat::read(c.path);
        ASSERT_FALSE(read.has_value());
        EXPECT_EQ(alertText(f), c.message.isEmpty() ? read.error().message : c.message);
        // The import must already be over while the alert is still open, or the window would stay
        // blocked.
        EXPECT_FALSE(f.window->presentations().importingFile);
        f.messageBoxes.current()->accept();
        EXPECT_TRUE(allowed(f, Command::EditScript));
        EXPECT_EQ(f.library.readBytes(), before);
    }
}

TEST(ScriptFileFlows, DropsOfOneFileOnlyAndOnlyWhileTheWindowCanOpenIt) {
    Files files;
    const QString valid = files.write(u"a.md"_s, table);
    const QString other = files.write(u"b.md"_s, table);
    const QString oneAtATime = u"Drop one Markdown file at a time."_s;
    {
        WindowFixture f("[]");
        f.showWithScript();
        EXPECT_FALSE(drop(*f.window, {}));
        EXPECT_EQ(alertText(f), oneAtATime);
        // Each alert is dismissed before the next drop, so that the next text checked belongs to a
        // new box.
        f.messageBoxes.current()->accept();
        EXPECT_FALSE(drop(*f.window, {valid, other}));
        EXPECT_EQ(alertText(f), oneAtATime);
        f.messageBoxes.current()->accept();
        EXPECT_EQ(f.window->editor(), nullptr);

        trigger(f, Command::FormatHelp); // a sheet is open: refused without a word
        EXPECT_FALSE(drop(*f.window, {valid}));
        EXPECT_EQ(f.messageBoxes.current(), nullptr);
        f.closePresentation();

        EXPECT_TRUE(drop(*f.window, {valid}));
        // The flag is set as soon as the drop returns, while the editor is still to come. A second
        // drop in that gap must be refused.
        EXPECT_TRUE(f.window->presentations().importingFile);
        EXPECT_FALSE(drop(*f.window, {other})); // still reading the first
        EXPECT_NE(awaitEditor(f), nullptr);
        EXPECT_FALSE(drop(*f.window, {other})); // the editor is open
        EXPECT_EQ(f.messageBoxes.current(), nullptr);
    }
    WindowFixture loading("[]"); // never shown, so the library is still loading
    EXPECT_FALSE(drop(*loading.window, {valid}));
    EXPECT_EQ(loading.window->editor(), nullptr);
    // lastShown() covers boxes that have already closed too, so this is stricter than finding none
    // open now.
    EXPECT_EQ(loading.messageBoxes.lastShown(), std::nullopt);
}

TEST(ScriptFileFlows, TheOverlayShowsOnlyWhileADragHovers) {
    WindowFixture f("[]");
    f.showWithScript();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(u"/tmp/x.md"_s)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(f.window->presentations().dropTargeted);
    // Hovering must not count as busy, since a busy window refuses drops and would turn away the
    // very file being dragged.
    EXPECT_FALSE(f.window->presentations().busy());
    EXPECT_TRUE(f.window->dropOverlay()->isVisible());
    EXPECT_EQ(f.window->dropOverlay()->geometry(), f.window->rect());
    EXPECT_EQ(f.window->dropOverlay()->label()->text(), u"Drop Markdown to preview script"_s);
    QDragLeaveEvent leave;
    QApplication::sendEvent(f.window.get(), &leave);
    EXPECT_FALSE(f.window->presentations().dropTargeted);
    EXPECT_FALSE(f.window->dropOverlay()->isVisible());
}

TEST(ScriptFileFlows, ExportProposesTheTitleWithSlashesReplaced) {
    // Only the slash is replaced, by a hyphen; colons, asterisks, question marks, double spaces
    // and accented letters stay.
    const struct {
        QString title;
        QString proposed;
    } cases[] = {
        {u"Demo"_s, u"Demo.md"_s}, {u"A/B: C/D"_s, u"A-B: C-D.md"_s}, {u"Ünï  *?"_s, u"Ünï  *?.md"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        EXPECT_EQ(ScriptFiles::exportName(c.title), c.proposed);
    }
    WindowFixture f("[]");
    f.showWithScript();
    awaitVoid(QFuture<void>(f.store->upsert(makeRecording(2, 10, u"Q1/Q2: plan"_s))));
    f.store->toggle();
    trigger(f, Command::ExportScript);
    // The run toggled just before must have stopped by the time the export panel is open.
    EXPECT_FALSE(f.store->running());
    QFileDialog* panel = f.fileDialogs.current();
    ASSERT_NE(panel, nullptr);
    // The title "Q1/Q2: plan" must arrive as one file name; with its slash kept, "Q1" would be
    // read as a folder.
    EXPECT_EQ(QFileInfo(panel->selectedFiles().value(0)).fileName(), u"Q1-Q2: plan.md"_s);
    panel->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().exporting; }));
    EXPECT_EQ(f.messageBoxes.lastShown(), std::nullopt);
    EXPECT_TRUE(allowed(f, Command::ExportScript));
}

TEST(ScriptFileFlows, ExportWritesTheMarkdownOrSaysWhyNotAndKeepsWhatWasThere) {
    WindowFixture f("[]");
    f.showWithScript();
    Files files;
    // The target already exists, so the export has to replace "old" completely, not add to it.
    const QString target = files.write(u"out.md"_s, "old");
    f.fileDialogs.setNextFileName(target);
    trigger(f, Command::ExportScript);
    // The export is still in progress when the command returns, so the file may be read only after
    // the flag clears.
    EXPECT_TRUE(f.window->presentations().exporting);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().exporting; }));
    EXPECT_EQ(f.messageBoxes.lastShown(), std::nullopt);
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), ScriptFormat::markdown(*f.store->recording())->toUtf8());

    // A regular file where the folder should be: no write can succeed, even as root.
    const QString notAFolder = files.write(u"plain"_s, "keep");
    f.fileDialogs.setNextFileName(notAFolder + u"/out.md"_s);
    trigger(f, Command::ExportScript);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.window->presentations().exporting; }));
    const QString message = alertText(f);
    EXPECT_TRUE(message.startsWith(u"Could not export the script. "_s)) << message.toStdString();
    // The alert adds the system's reason to its own opening sentence. Only the word "directory" is
    // checked, in either case.
    EXPECT_TRUE(message.contains(u"directory"_s, Qt::CaseInsensitive)) << message.toStdString();
    QFile kept(notAFolder);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
}

TEST(ScriptFileFlows, ClosingTheWindowNeverDropsAChangedDraft) {
    WindowFixture f("[]");
    f.showWithScript();
    trigger(f, Command::EditScript);
    Editor* editor = f.window->editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(widgetNamed<QLineEdit>(editor, u"Script name"_s), u" changed"_s);
    // The answer is queued first because close() asks its question before it returns.
    f.messageBoxes.setNextAnswer(1); // "Keep editing"
    EXPECT_FALSE(f.window->close());
    ASSERT_TRUE(f.messageBoxes.lastShown().has_value());
    EXPECT_EQ(f.messageBoxes.lastShown()->title, u"Discard changes to this draft?"_s);
    // Lets queued events run, so that an editor or window about to close late would be caught by
    // the checks below.
    QTest::qWait(0);
    EXPECT_EQ(f.window->editor(), editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(f.window->isVisible());

    f.messageBoxes.setNextAnswer(0); // "Discard changes"
    // Discarding closes only the editor, and this close is still refused. The window goes at the
    // next close, once the editor has gone.
    EXPECT_FALSE(f.window->close());
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.window->editor() == nullptr; }));
    EXPECT_TRUE(f.window->close());
}

TEST(ScriptFileFlows, ClosingTheWindowWithAnUnchangedDraftClosesTheEditorToo) {
    WindowFixture f("[]");
    f.showWithScript();
    trigger(f, Command::NewScript);
    ASSERT_NE(f.window->editor(), nullptr);
    // An untouched draft raises no question, so a single close takes the editor and the window
    // together, with no wait in between.
    EXPECT_TRUE(f.window->close());
    EXPECT_EQ(f.window->editor(), nullptr);
    EXPECT_FALSE(f.window->presentations().editing.has_value());
}
