#include "core/TakeJson.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The program itself on a home of its own, on the display the test gives it, driven by its command-line
// remote as a user's shortcut would.
struct Program {
    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcess process;
    QProcessEnvironment environment;

    Program() {
        QFile::setPermissions(runtime.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(u"PATH"_s, u"/usr/bin:/bin"_s);
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    }
    ~Program() {
        process.kill();
        process.waitForFinished();
    }
    QString takesPath() const { return home.filePath(u"data/Pacewell/takes.jsonl"_s); }
    QByteArray takes() const {
        QFile file(takesPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Starts the window, with `display` added to its environment, and waits until its remote says the
    // library has loaded.
    bool start(const QProcessEnvironment& display = {}) {
        QProcessEnvironment env = environment;
        for (const QString& key : display.keys())
            env.insert(key, display.value(key));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(PACEWELL_EXECUTABLE), {});
        return process.waitForStarted(10000) && QTest::qWaitFor(
                                                    [&] {
                                                        QString status;
                                                        return command(u"--status"_s, &status) == 0 &&
                                                               status.contains(u"section 1 of 10"_s);
                                                    },
                                                    20000);
    }
    // `pacewell <option>` against the running window; its exit status, and what it printed.
    int command(const QString& option, QString* printed = nullptr) const {
        QProcess remote;
        remote.setProcessEnvironment(environment);
        remote.start(QStringLiteral(PACEWELL_EXECUTABLE), {option});
        if (!remote.waitForFinished(10000))
            return -1;
        if (printed)
            *printed = QString::fromUtf8(remote.readAllStandardOutput());
        return remote.exitCode();
    }
    void signal(int number) const { ::kill(pid_t(process.processId()), number); }
    bool ended() { return process.state() == QProcess::NotRunning || process.waitForFinished(20000); }
};

// The takes in the file, each line read as a take; fails on any other line.
QList<Take> takesIn(const QByteArray& bytes) {
    QList<Take> takes;
    for (const QByteArray& line : bytes.split('\n')) {
        if (line.isEmpty())
            continue;
        const auto take = TakeJson::decode(line);
        if (!take)
            return {};
        takes.append(*take);
    }
    return takes;
}

// A display server the test can pull away from under the program.
struct DisplayServer {
    QProcess server;
    QProcessEnvironment environment;

    ~DisplayServer() {
        server.kill();
        server.waitForFinished();
    }
    // Xvfb names its display on the descriptor -displayfd gives it: here its standard output.
    bool startX11() {
        server.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-screen"_s, u"0"_s,
                                 u"1280x800x24"_s});
        if (!server.waitForStarted(5000) || !QTest::qWaitFor([&] { return server.canReadLine(); }, 10000))
            return false;
        environment.insert(u"DISPLAY"_s, u":"_s + QString::fromLatin1(server.readLine().trimmed()));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        return true;
    }
    bool startWayland(const QString& runtime) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        server.setProcessEnvironment(env);
        server.start(u"weston"_s,
                     {u"--backend=headless-backend.so"_s, u"--socket=pacewell-test"_s, u"--idle-time=0"_s});
        if (!server.waitForStarted(5000) ||
            !QTest::qWaitFor([&] { return QFile::exists(runtime + u"/pacewell-test"_s); }, 10000))
            return false;
        environment.insert(u"WAYLAND_DISPLAY"_s, u"pacewell-test"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"wayland"_s);
        return true;
    }
};

} // namespace

// A logout, `kill` or a closed terminal quits as the Quit command does: the take in progress ends as
// "quit" with its sections, and the program exits normally.
TEST(ProgramEnd, TerminationAndHangUpQuitAsQuitDoes) {
    for (const int number : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(number);
        Program program;
        ASSERT_TRUE(program.start());
        ASSERT_EQ(program.command(u"--toggle"_s), 0);
        ASSERT_EQ(program.command(u"--next"_s), 0);
        program.signal(number);
        ASSERT_TRUE(program.ended());
        EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.process.exitCode(), 0);
        const QList<Take> takes = takesIn(program.takes());
        ASSERT_EQ(takes.size(), 1) << program.takes().constData();
        EXPECT_EQ(takes[0].end, TakeEnd::Quit);
        EXPECT_EQ(takes[0].sections.size(), 10);
        EXPECT_EQ(takes[0].entries.size(), 2);
    }
}

// Whatever kills the program during a take (SIGKILL, its display going away), the next start closes the
// take as interrupted with everything up to its last step.
TEST(ProgramEnd, ATakeADeathLeftIsClosedAsInterruptedAtTheNextStart) {
    const struct {
        const char* name;
        std::function<bool(DisplayServer&, const QString& runtime)> display; // empty: offscreen
        std::function<void(Program&, DisplayServer&)> death;
    } cases[] = {
        {"SIGKILL", {}, [](Program& p, DisplayServer&) { p.signal(SIGKILL); }},
        {"the X11 server goes", [](DisplayServer& d, const QString&) { return d.startX11(); },
         [](Program&, DisplayServer& d) { d.server.kill(); }},
        {"the Wayland compositor goes",
         [](DisplayServer& d, const QString& runtime) { return d.startWayland(runtime); },
         [](Program&, DisplayServer& d) { d.server.kill(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        DisplayServer display;
        if (c.display) {
            ASSERT_TRUE(c.display(display, program.runtime.path())) << "no display server";
        }
        ASSERT_TRUE(program.start(display.environment));
        ASSERT_EQ(program.command(u"--toggle"_s), 0);
        ASSERT_EQ(program.command(u"--next"_s), 0);
        // Both sections are in the file before the death comes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return program.takes().contains("\"index\":1"); }, 10000));
        c.death(program, display);
        ASSERT_TRUE(program.ended());
        EXPECT_TRUE(takesIn(program.takes()).isEmpty()) << "nothing ended the take";

        ASSERT_TRUE(program.start());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !takesIn(program.takes()).isEmpty(); }, 10000))
            << program.takes().constData();
        const QList<Take> takes = takesIn(program.takes());
        ASSERT_EQ(takes.size(), 1);
        EXPECT_EQ(takes[0].end, TakeEnd::Interrupted);
        EXPECT_EQ(takes[0].sections.size(), 10);
        ASSERT_EQ(takes[0].entries.size(), 2);
        EXPECT_EQ(takes[0].entries[0].exit, TakeExit::Jump);
        program.signal(SIGTERM);
        ASSERT_TRUE(program.ended());
    }
}
