/*
 * Tests how a Markdown file named at the start reaches the window: through parsing, on a first
 * start, handed to a running instance, and from the real program run as a process. Files makes the
 * inputs and openCases pairs each with the title or sentence expected, so that a first and a later
 * start are held to the same results. Each awaitOpened in those loops is followed by
 * closeWhatOpened, because a sheet left open would make the window refuse the next file.
 */
#include "app/CommandLine.h"
#include "core/ScriptFormat.h"
#include "platform/MessageBoxes.h"
#include "platform/SingleInstance.h"
#include "tests/app/AppFixture.h"
#include "ui/editor/Editor.h"
#include "ui/window/WindowActions.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Two sections, of 10 and 20 seconds; the heading is the title that the preview is expected to
// show.
const QByteArray table = "# My talk\n\n| Section | Time | Script |\n| --- | --- | --- |\n"
                         "| Intro | 0:00\u20130:10 | Hello |\n| Outro | 0:10\u20130:30 | Bye |\n";

// The files a test names: a valid script, one with another extension, one that is not there, and a
// folder that carries a Markdown name.
struct Files {
    // Has to stay the first member: the paths below are initialised in order of declaration and
    // need the folder to exist.
    QTemporaryDir dir;
    QString valid = write(u"talk.md"_s, table);
    QString otherExtension = write(u"talk.txt"_s, table);
    QString missing = dir.filePath(u"gone.md"_s);
    QString folder = dir.filePath(u"folder.md"_s);

    Files() { QDir(dir.path()).mkdir(u"folder.md"_s); }
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(dir.filePath(name));
        // ADD_FAILURE is used because the ASSERT macros return without a value and so cannot stand
        // in a function that returns one.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "could not write " << name.toStdString();
        return file.fileName();
    }
};

// What the window shows once it has opened `path`: the preview's title, or the alert's sentence.
struct Opened {
    // One of the two stays empty, so comparing both also shows that the other kind did not open.
    QString preview;
    QString alert;
};

Opened awaitOpened(const AppFixture& f) {
    MessageBoxes& boxes = f.app->messageBoxes();
    // The wait has to cover the loading of the library too, since a file named at the start opens
    // only after that.
    if (!QTest::qWaitFor([&] { return f.window().editor() || boxes.current(); }, 10000))
        ADD_FAILURE() << "neither the preview nor an alert opened";
    Opened opened;
    if (Editor* editor = f.window().editor())
        opened.preview = editor->candidate().value_or(Recording{}).title;
    if (QMessageBox* box = boxes.current())
        opened.alert = box->informativeText();
    return opened;
}

void closeWhatOpened(const AppFixture& f) {
    // Rejecting leaves the preview without taking the script over, which the callers rely on when
    // they compare the library's bytes.
    if (Editor* editor = f.window().editor())
        editor->reject();
    if (QMessageBox* box = f.app->messageBoxes().current())
        box->accept();
    if (!QTest::qWaitFor([&] { return !f.window().presentations().busy(); }))
        ADD_FAILURE() << "the presentation did not close";
}

// The reader's own sentence for a file it refuses.
QString readerMessage(const QString& path) {
    const Result<Recording> read = ScriptFormat::read(path);
    return read ? QString() : read.error().message;
}

struct OpenCase {
    const char* name;
    QString path;
    Opened expected;
};

QList<OpenCase> openCases(const Files& files) {
    return {
        {"valid", files.valid, {u"My talk"_s, {}}},
        {"other extension", files.otherExtension, {{}, u"Choose a .md or .markdown file."_s}},
        {"missing", files.missing, {{}, readerMessage(files.missing)}},
        {"folder", files.folder, {{}, readerMessage(files.folder)}},
    };
}

// Runs with the working folder at `folder`, and goes back after.
struct WorkingFolder {
    // Initialised before the constructor's body changes the folder, so it holds the folder to go
    // back to.
    QString previous = QDir::currentPath();
    explicit WorkingFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~WorkingFolder() { QDir::setCurrent(previous); }
};

} // namespace

TEST(CommandLine, NamesAtMostOneFileMadeAbsoluteAgainstTheWorkingFolder) {
    QTemporaryDir here;
    // Declared after the temporary folder and so destroyed first: the process has left the folder
    // by the time it is removed.
    const WorkingFolder working(here.path());
    // Read back instead of taken from here.path(), which may lead through a symbolic link and be
    // spelled differently.
    const QString cwd = QDir::currentPath();
    const struct {
        QStringList arguments;
        std::optional<QString> file;
    } cases[] = {
        {{}, std::nullopt},
        {{u"notes.md"_s}, cwd + u"/notes.md"_s},
        {{u"../up/notes.md"_s}, cwd + u"/../up/notes.md"_s},
        {{u"/abs/notes.md"_s}, u"/abs/notes.md"_s},
        {{u"--"_s, u"--next.md"_s}, cwd + u"/--next.md"_s},
        {{u"--next"_s}, std::nullopt}, // the remote's options are known, and name no file
        {{u"notes.md"_s, u"--status"_s}, cwd + u"/notes.md"_s},
    };
    // The cases also fix that "../" is kept as written and not resolved, and that after "--" a
    // name may begin with dashes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Result<std::optional<QString>> parsed =
            CommandLine::parse(QStringList{u"pacewell"_s} + c.arguments);
        ASSERT_TRUE(parsed.has_value()) << parsed.error().message.toStdString();
        EXPECT_EQ(*parsed, c.file);
    }
    const Result<std::optional<QString>> two = CommandLine::parse({u"pacewell"_s, u"a.md"_s, u"b.md"_s});
    ASSERT_FALSE(two.has_value());
    EXPECT_EQ(two.error().message, u"Name one Markdown file at a time."_s);
    const Result<std::optional<QString>> unknown = CommandLine::parse({u"pacewell"_s, u"--nexty"_s});
    ASSERT_FALSE(unknown.has_value());
    EXPECT_EQ(unknown.error().message, u"Unknown option 'nexty'."_s);
}

TEST(CommandLine, AFirstStartOpensItsFileOnceTheLibraryHasLoadedAndWritesNothing) {
    Files files;
    for (const OpenCase& c : openCases(files)) {
        SCOPED_TRACE(c.name);
        // An empty but valid library, so that any write would show as a change from these two
        // bytes.
        AppFixture f("[]", {}, c.path);
        f.app->show();
        EXPECT_TRUE(f.store().loading()); // nothing could open yet
        const Opened opened = awaitOpened(f);
        EXPECT_FALSE(f.store().loading());
        EXPECT_EQ(opened.preview.toStdString(), c.expected.preview.toStdString());
        EXPECT_EQ(opened.alert.toStdString(), c.expected.alert.toStdString());
        closeWhatOpened(f);
        EXPECT_EQ(f.library.readBytes(), "[]");
    }
}

TEST(CommandLine, AFileNamedBesideAnUnreadableLibraryIsRefusedInOneSentence) {
    Files files;
    AppFixture f("{ not a library", {}, files.valid);
    f.app->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.store().needsRecovery(); }, 10000));
    // The library's own failure may come first; the file's refusal follows it, and nothing after it.
    const QString refusal = u"Recover the unreadable library first, then open the file again."_s;
    QStringList alerts;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each poll records the alert in front and accepts it, which makes room for the next
            // one, until the refusal has been seen.
            if (QMessageBox* box = f.app->messageBoxes().current()) {
                alerts << box->informativeText();
                box->accept();
            }
            return alerts.contains(refusal);
        },
        10000))
        << alerts.join(u" | "_s).toStdString();
    EXPECT_EQ(f.app->messageBoxes().current(), nullptr);
    EXPECT_EQ(f.window().editor(), nullptr);
    EXPECT_EQ(f.library.readBytes(), "{ not a library");
}

TEST(CommandLine, ALaterStartHandsItsFileToTheRunningWindow) {
    Files files;
    AppFixture f("[]");
    f.showLoaded();
    QTemporaryDir runtime;
    // The runtime folder belongs to this test, so no other running instance can answer in place of
    // this one.
    SingleInstance first(f.library.path(), runtime.path());
    ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
    first.listen();
    f.app->listenTo(first);
    for (const OpenCase& c : openCases(files)) {
        SCOPED_TRACE(c.name);
        f.store().toggle();
        // The short-lived instance finds the first one, passes the path on and reports itself as
        // secondary, as a second start of the program would.
        ASSERT_EQ(SingleInstance(f.library.path(), runtime.path()).start(c.path),
                  SingleInstance::Role::Secondary);
        const Opened opened = awaitOpened(f);
        EXPECT_EQ(opened.preview.toStdString(), c.expected.preview.toStdString());
        EXPECT_EQ(opened.alert.toStdString(), c.expected.alert.toStdString());
        EXPECT_FALSE(f.store().running()); // paused before the file was read
        closeWhatOpened(f);
        f.store().reset();
    }
    EXPECT_EQ(f.library.readBytes(), "[]");

    // With a sheet open the file is refused, but the window comes forward to say so.
    f.window().actions().action(WindowCommands::Command::FormatHelp)->trigger();
    // Minimised first, so that the check below can tell whether the window came forward.
    f.window().setWindowState(Qt::WindowMinimized);
    ASSERT_EQ(SingleInstance(f.library.path(), runtime.path()).start(files.valid),
              SingleInstance::Role::Secondary);
    const Opened refused = awaitOpened(f);
    EXPECT_EQ(refused.alert.toStdString(),
              u"Close the open sheet first, then open the file again."_s.toStdString());
    EXPECT_EQ(f.window().editor(), nullptr);
    EXPECT_FALSE(f.window().windowState() & Qt::WindowMinimized);
    // The refusal leaves the sheet that was already open in place.
    EXPECT_TRUE(f.window().presentations().showingFormat);
}

TEST(CommandLine, TheProgramHandsARelativeFileOverAsAnAbsolutePath) {
    // The running window is this process; the program is started from another folder, as a shell would.
    QTemporaryDir home, runtime, elsewhere;
    // Has to match the path that the program derives from XDG_DATA_HOME below; for another library
    // it would not find this instance and would start as a primary itself.
    const QString library = home.filePath(u"data/Pacewell/scripts.json"_s);
    SingleInstance first(library, runtime.path());
    ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
    first.listen();
    QSignalSpy opened(&first, &SingleInstance::openRequested);
    QSignalSpy activated(&first, &SingleInstance::activationRequested);

    QProcess pacewell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    // Lets the program start where there is no display.
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    pacewell.setProcessEnvironment(environment);
    pacewell.setWorkingDirectory(elsewhere.path());
    pacewell.start(QStringLiteral(PACEWELL_EXECUTABLE), {u"notes.md"_s});
    // Finishing by itself shows that the program handed its file over and did not stay open as a
    // second window.
    ASSERT_TRUE(pacewell.waitForFinished(20000));
    EXPECT_EQ(pacewell.exitCode(), 0) << pacewell.readAllStandardError().toStdString();
    // The count is looked at first, because wait only notices a signal that arrives after it is
    // called.
    ASSERT_TRUE(opened.count() > 0 || opened.wait(5000));
    // No such file was ever created: the path alone is handed over, resolved against the folder
    // the program was started in.
    EXPECT_EQ(opened.first().first().toString(), QDir(elsewhere.path()).absoluteFilePath(u"notes.md"_s));
    EXPECT_EQ(activated.count(), 0);
}
