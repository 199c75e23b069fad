#include "remote/RemoteClient.h"
#include "tests/remote/RemoteFixture.h"

#include <QLocalSocket>
#include <QProcess>
#include <QtConcurrent>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sends `command` as `pacewell --<command>` would, from beside this thread, while the window answers.
RemoteClient::Outcome send(const RemoteFixture& f, RemoteCommand::Kind kind) {
    QFuture<RemoteClient::Outcome> outcome = QtConcurrent::run(
        [&] { return RemoteClient::send(SingleInstance(f.library.path(), f.runtime.path()), {kind}); });
    return await(outcome);
}

} // namespace

TEST(CommandLineRemote, EachCommandActsOnTheWindowOrIsRefusedAsItsMenuItemWouldBe) {
    RemoteFixture f;
    f.channel->start();
    f.channel->listen();
    using Kind = RemoteCommand::Kind;
    struct Row {
        const char* name;
        std::function<void()> before;
        Kind command;
        int exitStatus;
        QString state;
        int index;
    };
    const auto paused = [&] {
        f.store->jump(1);
        f.store->toggle();
        f.advance(4);
        f.store->pause();
    };
    const QList<Row> rows = {
        {"toggle starts", [] {}, Kind::Toggle, 0, u"Running"_s, 0},
        {"toggle pauses", [&] { f.store->toggle(); }, Kind::Toggle, 0, u"Paused"_s, 0},
        {"pause pauses", [&] { f.store->toggle(); }, Kind::Pause, 0, u"Paused"_s, 0},
        {"pause leaves a paused section", paused, Kind::Pause, 0, u"Paused"_s, 1},
        {"next", paused, Kind::Next, 0, u"Ready"_s, 2},
        {"previous", paused, Kind::Previous, 0, u"Ready"_s, 0},
        {"restart", paused, Kind::Restart, 0, u"Ready"_s, 0},
        {"previous at the first section", [] {}, Kind::Previous, 2, u"Ready"_s, 0},
        {"next at the last section", [&] { f.store->jump(2); }, Kind::Next, 2, u"Ready"_s, 2},
        {"toggle with a sheet open", [&] { paused(), f.openSheet(); }, Kind::Toggle, 2, u"Paused"_s, 1},
        {"next with a sheet open", [&] { paused(), f.openSheet(); }, Kind::Next, 2, u"Paused"_s, 1},
        {"restart with a sheet open", [&] { paused(), f.openSheet(); }, Kind::Restart, 2, u"Paused"_s, 1},
        {"pause with a sheet open", [&] { paused(), f.openSheet(); }, Kind::Pause, 2, u"Paused"_s, 1},
        {"status with a sheet open", [&] { paused(), f.openSheet(); }, Kind::Status, 0, u"Paused"_s, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        f.closeSheet();
        f.store->reset();
        row.before();
        const RemoteClient::Outcome outcome = send(f, row.command);
        EXPECT_EQ(outcome.exitStatus, row.exitStatus);
        EXPECT_EQ(outcome.error.contains(u"refused"_s), row.exitStatus == 2) << outcome.error.toStdString();
        EXPECT_EQ(f.store->stateLabel(), row.state);
        EXPECT_EQ(f.store->index(), row.index);
    }
}

TEST(CommandLineRemote, StatusIsOneLineAsTheTimerPanelShowsIt) {
    RemoteFixture f;
    f.channel->start();
    f.channel->listen();
    f.store->jump(1);
    f.store->toggle();
    f.advance(2.5); // 7.5 s left shows as 0:08
    EXPECT_EQ(send(f, RemoteCommand::Kind::Status).output, u"Running, section 2 of 3, 0:08, Section 2"_s);
    // Between the moments the window shows a change nothing ticks: the status reads the clock itself,
    // and so does the media player's position.
    f.clock.advance(1.25);
    EXPECT_EQ(send(f, RemoteCommand::Kind::Status).output, u"Running, section 2 of 3, 0:07, Section 2"_s);
    f.clock.advance(1);
    EXPECT_EQ(f.remote->player().position(), 4'750'000);
    f.advance(60);
    EXPECT_EQ(send(f, RemoteCommand::Kind::Status).output, u"Complete, section 3 of 3, 0:00, Section 3"_s);
}

TEST(CommandLineRemote, WithNoWindowRunningSaysSoAndStartsNothing) {
    TestLibrary library;
    QTemporaryDir runtime;
    const RemoteClient::Outcome outcome =
        RemoteClient::send(SingleInstance(library.path(), runtime.path()), {RemoteCommand::Kind::Toggle});
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.error, u"Pacewell is not running."_s);

    // The program itself, as a desktop shortcut runs it: no window, no library.
    QTemporaryDir home;
    QProcess pacewell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, home.path());
    environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
    pacewell.setProcessEnvironment(environment);
    pacewell.start(QStringLiteral(PACEWELL_EXECUTABLE), {u"--next"_s});
    ASSERT_TRUE(pacewell.waitForFinished(10000));
    EXPECT_EQ(pacewell.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(pacewell.readAllStandardError()).trimmed(), u"Pacewell is not running."_s);
    EXPECT_FALSE(QDir(home.filePath(u"data"_s)).exists());
}

TEST(CommandLineRemote, ArgumentsNameAtMostOneCommand) {
    using Kind = RemoteCommand::Kind;
    EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s}).value(), std::nullopt);
    EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s, u"notes.md"_s}).value(), std::nullopt);
    // The program's own name is never taken for an option.
    EXPECT_EQ(RemoteCommand::fromArguments({u"--next"_s}).value(), std::nullopt);
    for (const RemoteCommand& command : RemoteCommand::all())
        EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s, command.option()}).value(), command);
    EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s, u"--next"_s, u"--next"_s}).value(),
              RemoteCommand{Kind::Next});
    EXPECT_FALSE(RemoteCommand::fromArguments({u"pacewell"_s, u"--next"_s, u"--pause"_s}).has_value());
}

TEST(CommandLineRemote, TheChannelIgnoresWhatItCannotReadAndKeepsAnswering) {
    RemoteFixture f;
    f.channel->start();
    f.channel->listen();
    f.store->toggle();
    f.store->pause();
    const QString before = send(f, RemoteCommand::Kind::Status).output;
    const auto connectRaw = [&] {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(f.channel->socketPath());
        if (!socket->waitForConnected(2000))
            qFatal("no channel");
        return socket;
    };
    // Says nothing at all: dropped at the deadline, and no one waits for it meanwhile.
    std::unique_ptr<QLocalSocket> silent = connectRaw();
    const QByteArray padding(SingleInstance::maxRequestSize, 'x');
    const QList<QByteArray> unreadable = {
        "garbage\n",
        QByteArray("\x00\xff\xfe{\n", 5),
        "[\"toggle\"]\n",
        "{\"command\": 5}\n",
        "{\"command\": \"open\", \"path\": \"x.md\"}\n",                 // a relative path means nothing here
        "{\"command\": \"toggle\", \"padding\": \"" + padding + "\"}\n", // too long, however valid
        padding + padding,                                               // never ends its line
    };
    for (const QByteArray& message : unreadable) {
        SCOPED_TRACE(message.left(40).toStdString());
        std::unique_ptr<QLocalSocket> socket = connectRaw();
        socket->write(message);
        EXPECT_TRUE(QTest::qWaitFor([&] { return socket->state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_TRUE(socket->readAll().isEmpty());
        EXPECT_EQ(send(f, RemoteCommand::Kind::Status).output, before);
    }
    EXPECT_EQ(f.store->stateLabel(), u"Paused"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent->state() == QLocalSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(send(f, RemoteCommand::Kind::Toggle).exitStatus, 0);
    EXPECT_TRUE(f.store->running());
}
