/*
 * Starts the built program as a child process and checks what it does to the folder beside its
 * library, and how later starts reach the one already running. Each test makes its own Program,
 * lays files out under its folder first and then calls start(). answers() blocks until the child
 * replies over its channel, so what follows looks at a program that is already up. The folder is
 * the state the test and the child share, which is why both have to derive the same library path.
 */
#include "core/FileSystem.h"
#include "platform/SingleInstance.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// The program as a user starts it, in a home, data and runtime folder of its own and without a display
// or a session bus.
struct Program {
    QTemporaryDir home, runtime;
    // Derived from home, so it has to be declared after it. The data part must match the
    // XDG_DATA_HOME set in start(), or test and program would look at different libraries.
    QString library = home.filePath(u"data/Pacewell/scripts.json"_s);
    // Held by pointer so that the references start() hands out stay valid when a later start makes
    // the vector grow.
    std::vector<std::unique_ptr<QProcess>> processes;

    // Runs before the members are destroyed, so the children are ended before the temporary
    // folders they write to are removed.
    ~Program() {
        for (const auto& process : processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    QString folder() const { return QFileInfo(library).absolutePath(); }

    QProcess& start(const QStringList& arguments = {}) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"DBUS_SESSION_BUS_ADDRESS"_s})
            environment.remove(name);
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(PACEWELL_EXECUTABLE), arguments);
        processes.push_back(std::move(process));
        return *processes.back();
    }

    // True once the running window answers on its channel.
    bool answers() const {
        // Each poll makes a new SingleInstance and asks for the status. A missing reply just means
        // another try, for up to 20 seconds.
        return QTest::qWaitFor(
            [&] {
                return SingleInstance(library, runtime.path()).ask({{u"command"_s, u"status"_s}}).has_value();
            },
            20000);
    }
};

} // namespace

TEST(ProgramStart, RemovesOnlyTheTemporariesItsKilledWritersLeftAndOnlyUnderItsLock) {
    const QStringList userFiles = {
        u"scripts.json.backup"_s, u"scripts.json.before"_s, u"scripts.json.golden"_s,
        u"scripts.json.pretty"_s, u"scripts.json.BACKUP"_s, u"scripts.json.AbCdEf"_s,
        u"takes.jsonl.eufJQE"_s,  u"scripts.json~"_s,       u".scripts.json.swp"_s,
        u"notes.txt"_s,
    };
    // With another machine's record in the lock file, that machine's writer may be busy beside the
    // library: nothing is removed then.
    for (const bool otherMachine : {false, true}) {
        SCOPED_TRACE(otherMachine ? "another machine's lock" : "this machine's");
        Program program;
        const QDir folder(program.folder());
        writeTestFile(program.library, "[]");
        for (const QString& name : userFiles)
            writeTestFile(folder.filePath(name), name.toUtf8());
        if (otherMachine)
            writeTestFile(folder.filePath(u".scripts.json.lock"_s),
                          "4242\nPacewell\nanother-machine.example\n");
        killDuringReplace(program.library);
        killDuringReplace(folder.filePath(u"takes.jsonl"_s));
        const auto leftovers = [&] {
            QStringList names = folder.entryList(QDir::Files | QDir::Hidden);
            names.removeIf([](const QString& name) { return !FileSystem::isTemporaryName(name); });
            return names;
        };
        // One leftover from each of the two killed writers. The user files are in the folder as
        // well, so this count also shows that isTemporaryName() rejects names like
        // scripts.json.AbCdEf.
        ASSERT_EQ(leftovers().size(), 2);

        program.start();
        ASSERT_TRUE(program.answers());
        EXPECT_EQ(leftovers().size(), otherMachine ? 2 : 0) << leftovers().join(u' ').toStdString();
        for (const QString& name : userFiles)
            EXPECT_EQ(readTestFile(folder.filePath(name)), name.toUtf8()) << name.toStdString();
        EXPECT_EQ(readTestFile(program.library), "[]");
    }
}

TEST(ProgramStart, WithoutALockBesideTheLibraryTheRemoteAndASecondStartStillReachTheWindow) {
    Program program;
    // A regular file where the library's folder should be: no lock there, even as root.
    writeTestFile(program.folder(), "in the way");
    QProcess& first = program.start();
    ASSERT_TRUE(program.answers());

    QProcess& status = program.start({u"--status"_s});
    ASSERT_TRUE(status.waitForFinished(20000));
    EXPECT_EQ(status.exitCode(), 0) << status.readAllStandardError().toStdString();
    EXPECT_FALSE(status.readAllStandardOutput().trimmed().isEmpty());

    QProcess& second = program.start();
    // With no arguments the second process has to end by itself with code 0, while the first keeps
    // running.
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
}
