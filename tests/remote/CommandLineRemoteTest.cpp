#include "remote/RemoteClient.h"
#include "tests/remote/RemoteFixture.h"

#include <QLocalSocket>
#include <QProcess>
#include <QtConcurrent>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sends `command` as `pacewell --<command>` would, from beside this thread, while the window answers.
RemoteClient::Outcome send(const RemoteFixture& f, RemoteCommand::Kind kind) {
    // The lambda holds `f` and `kind` by reference, which is sound because await() returns with
    // the worker's result, before either goes out of scope. The worker takes just the two folder
    // paths from the fixture and leaves the store to this thread.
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
        {"retake runs the paused section again", paused, Kind::Retake, 0, u"Running"_s, 1},
        {"retake with nothing started", [] {}, Kind::Retake, 2, u"Ready"_s, 0},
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
    // No RemoteFixture here, so nothing listens for these two fresh folders.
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
    // The home and data folders are moved into an empty temporary one, so that anything the
    // program creates shows up in the last check below. The runtime folder is the unused one from
    // above, which keeps a Pacewell that the user has open from answering.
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
    // The result has two layers: value() throws if the arguments were rejected, and the optional
    // inside it is empty when they were fine but named no command, as with a plain file name.
    EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s}).value(), std::nullopt);
    EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s, u"notes.md"_s}).value(), std::nullopt);
    // The program's own name is never taken for an option.
    EXPECT_EQ(RemoteCommand::fromArguments({u"--next"_s}).value(), std::nullopt);
    for (const RemoteCommand& command : RemoteCommand::all())
        EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s, command.option()}).value(), command);
    // Repeating one command still names one command; two different ones are rejected as a whole,
    // rather than the first or last winning.
    EXPECT_EQ(RemoteCommand::fromArguments({u"pacewell"_s, u"--next"_s, u"--next"_s}).value(),
              RemoteCommand{Kind::Next});
    EXPECT_FALSE(RemoteCommand::fromArguments({u"pacewell"_s, u"--next"_s, u"--pause"_s}).has_value());
}

TEST(CommandLineRemote, TheChannelIgnoresWhatItCannotReadAndKeepsAnswering) {
    RemoteFixture f;
    // Short, so that the silent client below is dropped soon; still far above an answer's time.
    f.channel->setRequestDeadline(std::chrono::milliseconds(500));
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

TEST(CommandLineRemote, StatusShowsControlCharactersInTitlesInsteadOfPassingThemToTheTerminal) {
    RemoteFixture f;
    f.channel->start();
    f.channel->listen();
    Recording script = makeRecording(1);
    // Clearing the screen, retitling the terminal, a NUL, DEL, a C1 control sequence, line breaks.
    script.cues[0].title = u"A\x1b[2J\x1b]0;owned\x07 \0\x7f\u009b1m\r\nB\tC"_s;
    ASSERT_TRUE(await(f.store->upsert(script)).has_value());
    const QString shown = send(f, RemoteCommand::Kind::Status).output;
    EXPECT_EQ(
        shown,
        u"Ready, section 1 of 1, 0:10, A\uFFFD[2J\uFFFD]0;owned\uFFFD \uFFFD\uFFFD\uFFFD1m\uFFFD\uFFFDB\uFFFDC"_s)
        << shown.toStdString();
}

namespace {

// A user who exists only for this test: a user id that no account has.
uid_t unusedUserId() {
    for (uid_t id = 61000; id < 65000; ++id)
        if (!::getpwuid(id))
            return id;
    return 0;
}

// A listener run by another user in a child process: it listens at `socketPath` (making its folder first,
// open to all, when `makeFolder`), counts the bytes clients send it until one sends "END\n", and exits with
// 0 when no client sent it anything before that.
pid_t listenAsAnotherUser(uid_t user, const QString& socketPath, bool makeFolder) {
    const QByteArray path = QFile::encodeName(socketPath);
    const QByteArray folder = QFile::encodeName(QFileInfo(socketPath).absolutePath());
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        char byte = 0;
        const bool started = pid > 0 && ::read(ready[0], &byte, 1) == 1 && byte == 'r';
        ::close(ready[0]);
        ::close(ready[1]);
        return started ? pid : -1;
    }
    if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
        ::_exit(3);
    if (makeFolder && (::mkdir(folder.constData(), 0777) != 0 || ::chmod(folder.constData(), 0777) != 0))
        ::_exit(4);
    const int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (::bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(server, 8) != 0)
        ::_exit(5);
    ::chmod(path.constData(), 0777);
    static_cast<void>(::write(ready[1], "r", 1));
    // Nothing but system calls from here on: the parent had other threads when it forked.
    ssize_t received = 0;
    for (;;) {
        const int client = ::accept(server, nullptr, nullptr);
        char buffer[256];
        char head[4] = {};
        ssize_t got = 0;
        ssize_t total = 0;
        while ((got = ::read(client, buffer, sizeof buffer)) > 0) {
            for (ssize_t i = 0; i < got && total + i < ssize_t(sizeof head); ++i)
                head[total + i] = buffer[i];
            total += got;
        }
        ::close(client);
        if (total == 4 && std::memcmp(head, "END\n", 4) == 0)
            ::_exit(received == 0 ? 0 : 1);
        received += total;
    }
}

// Sends "END\n" to the listener at `socketPath` and gives its exit status.
int endListener(pid_t listener, const QString& socketPath) {
    QLocalSocket sentinel;
    sentinel.connectToServer(socketPath);
    if (sentinel.waitForConnected(2000)) {
        sentinel.write("END\n");
        sentinel.waitForBytesWritten(2000);
        sentinel.disconnectFromServer();
    }
    int status = 0;
    ::waitpid(listener, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(CommandLineRemote, AnotherUsersListenerIsToldNothing) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "acting as a second user needs root; run the tests as root to check this";
    const uid_t other = unusedUserId();
    ASSERT_NE(other, 0u);
    TestLibrary library;
    const QString unsafe = u"Pacewell cannot reach its window safely, so nothing was sent: "_s;

    // Without the session's runtime folder, the other user plants a folder and a socket where this user's
    // channel would be, in the shared temporary folder.
    QTemporaryDir shared;
    ASSERT_EQ(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", shared.path().toUtf8());
    const QString fallback = SingleInstance::defaultRuntimeFolder();
    runtimeBefore.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    tmpBefore.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpBefore);
    {
        const QString planted = SingleInstance(library.path(), fallback).socketPath();
        const pid_t listener = listenAsAnotherUser(other, planted, true);
        ASSERT_GT(listener, 0);
        const RemoteClient::Outcome outcome =
            RemoteClient::send(SingleInstance(library.path(), fallback), {RemoteCommand::Kind::Status});
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_TRUE(outcome.error.startsWith(unsafe + u"its folder \u201c"_s + fallback +
                                             u"\u201d belongs to another user."_s))
            << outcome.error.toStdString();
        EXPECT_TRUE(outcome.output.isEmpty());
        // A start hands nothing over there either, and does not listen in that folder.
        SingleInstance start(library.path(), fallback, std::chrono::milliseconds(200));
        EXPECT_EQ(start.start(u"/home/someone/talk.md"_s), SingleInstance::Role::Primary);
        start.listen();
        EXPECT_EQ(
            QDir(fallback).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QFileInfo(planted).fileName()});
        EXPECT_EQ(endListener(listener, planted), 0) << "the other user's listener was sent something";
    }
    // The other user's socket, moved into this user's own private folder: the system's word on who
    // listens decides.
    {
        QTemporaryDir own;
        const QString otherFolder = shared.filePath(u"other"_s);
        const pid_t listener = listenAsAnotherUser(other, otherFolder + u"/socket"_s, true);
        ASSERT_GT(listener, 0);
        const QString socket = SingleInstance(library.path(), own.path()).socketPath();
        ASSERT_EQ(::rename(QFile::encodeName(otherFolder + u"/socket"_s).constData(),
                           QFile::encodeName(socket).constData()),
                  0);
        const RemoteClient::Outcome outcome =
            RemoteClient::send(SingleInstance(library.path(), own.path()), {RemoteCommand::Kind::Toggle});
        EXPECT_EQ(outcome.exitStatus, 1);
        EXPECT_EQ(outcome.error, unsafe + u"another user answers on its channel."_s);
        EXPECT_EQ(SingleInstance(library.path(), own.path(), std::chrono::milliseconds(200)).start(),
                  SingleInstance::Role::Primary);
        EXPECT_EQ(endListener(listener, socket), 0) << "the other user's listener was sent something";
    }
}
