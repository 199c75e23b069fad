#include "platform/SingleInstance.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString silentMessage = u"Pacewell is already running for this library but does not answer. If it has "
                              u"stopped responding, end it, then start Pacewell again."_s;
const QString elsewhereMessage =
    u"Another Pacewell that this one cannot reach, perhaps in another session, is "
    u"using this library. Quit it, then start Pacewell again."_s;

} // namespace

TEST(SingleInstance, SecondStartHandsOverToTheFirst) {
    // Also when a crashed run left its socket behind.
    for (const bool staleSocket : {false, true}) {
        SCOPED_TRACE(staleSocket ? "stale socket" : "clean start");
        TestLibrary library;
        QTemporaryDir runtime;
        SingleInstance first(library.path(), runtime.path());
        if (staleSocket) {
            QFile stale(first.socketPath());
            ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        }
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
        first.listen();

        SingleInstance second(library.path(), runtime.path());
        EXPECT_EQ(second.start(), SingleInstance::Role::Secondary);
        ASSERT_TRUE(activations.wait(5000));
        EXPECT_EQ(activations.count(), 1);
    }
}

TEST(SingleInstance, ASecondStartWithAFileHandsOverItsPath) {
    TestLibrary library;
    QTemporaryDir runtime;
    SingleInstance first(library.path(), runtime.path());
    ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
    first.listen();
    QSignalSpy opened(&first, &SingleInstance::openRequested);
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    // The longest path the system takes, of characters that each need an escape.
    const QString escaped = u'/' + QString(4095, QChar(0x01));
    const struct {
        const char* name;
        QString path;
        bool opens;
    } cases[] = {
        {"plain", QStringLiteral("/home/someone/talk.md"), true},
        {"spaces, quotes and non-ASCII", QStringLiteral("/tmp/Ünï \"talk\"\\ 1.md"), true},
        {"as long as a path gets", escaped, true},
        // It would be taken against the running window's folder rather than the sender's.
        {"relative", QStringLiteral("talk.md"), false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        SingleInstance second(library.path(), runtime.path());
        EXPECT_EQ(second.start(c.path), SingleInstance::Role::Secondary);
        if (c.opens) {
            ASSERT_TRUE(opened.wait(5000));
            EXPECT_EQ(opened.first().first().toString(), c.path);
        } else {
            // The request after it shows that this one was read and passed over.
            SingleInstance third(library.path(), runtime.path());
            EXPECT_EQ(third.start(), SingleInstance::Role::Secondary);
            ASSERT_TRUE(activations.wait(5000));
            activations.clear();
            EXPECT_EQ(opened.count(), 0);
        }
    }
    EXPECT_EQ(activations.count(), 0); // a file alone does the window's coming forward
}

TEST(SingleInstance, AStartBeforeTheFirstListensWaitsForIt) {
    TestLibrary library;
    QTemporaryDir runtime;
    SingleInstance first(library.path(), runtime.path());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
    // The second start runs beside this thread, as another process would, while the first one gets to
    // listening only later.
    QElapsedTimer waited;
    waited.start();
    QFuture<SingleInstance::Role> second =
        QtConcurrent::run([&] { return SingleInstance(library.path(), runtime.path(), 5s).start(); });
    QTimer::singleShot(300, &first, &SingleInstance::listen);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.isFinished(); }, 10000));
    EXPECT_EQ(second.result(), SingleInstance::Role::Secondary);
    EXPECT_GE(waited.elapsed(), 250);
    EXPECT_TRUE(activations.wait(5000));
}

TEST(SingleInstance, OtherLibrariesRunSideBySide) {
    TestLibrary one, other;
    QTemporaryDir runtime;
    SingleInstance first(one.path(), runtime.path());
    SingleInstance second(other.path(), runtime.path());
    EXPECT_EQ(first.start(), SingleInstance::Role::Primary);
    EXPECT_EQ(second.start(), SingleInstance::Role::Primary);
    EXPECT_NE(first.socketPath(), second.socketPath());
}

TEST(SingleInstance, LockedLibraryWithNoOneListeningIsBlockedNotShared) {
    TestLibrary library;
    QTemporaryDir runtime, unreachable;
    // The holder listens in another runtime folder, as a process of another session would.
    SingleInstance holder(library.path(), unreachable.path());
    ASSERT_EQ(holder.start(), SingleInstance::Role::Primary);
    EXPECT_TRUE(holder.holdsLock());
    holder.listen();
    SingleInstance second(library.path(), runtime.path(), 200ms);
    EXPECT_EQ(second.start(), SingleInstance::Role::Blocked);
    EXPECT_FALSE(second.holdsLock());
    EXPECT_EQ(second.blockedMessage(), elsewhereMessage);
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockLeavesTheLibraryToSayWhy) {
    // A regular file where the library's folder should be: no lock can be taken, even as root, and no one
    // else holds it, so the start goes on at once rather than claiming the library is already open.
    TestLibrary library;
    QFile blocker(QFileInfo(library.path()).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTemporaryDir runtime;
    SingleInstance instance(library.path(), runtime.path(), 200ms);
    EXPECT_EQ(instance.start(), SingleInstance::Role::Primary);
    // Nothing may then clear temporary files away: another process could be writing one.
    EXPECT_FALSE(instance.holdsLock());

    // Without a library location there is nothing to lock, and no lock file lands in the working folder.
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    SingleInstance nowhere(QString(), working.path(), 200ms);
    EXPECT_EQ(nowhere.start(), SingleInstance::Role::Primary);
    EXPECT_FALSE(nowhere.holdsLock());
    EXPECT_EQ(QDir(working.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());
    QDir::setCurrent(previous);
}

TEST(SingleInstance, ALockFromAnotherMachineDoesNotBlockButThisMachineStillStartsOnce) {
    TestLibrary library;
    QTemporaryDir runtime;
    // A lock a sync tool brought from another machine, whose process may well be running there.
    const QString lockPath = QFileInfo(library.path()).absoluteDir().filePath(u".scripts.json.lock"_s);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockPath).absolutePath()));
    const QByteArray foreign = "4242\nPacewell\nanother-machine.example\n";
    QFile lock(lockPath);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    ASSERT_EQ(lock.write(foreign), foreign.size());
    lock.close();

    SingleInstance first(library.path(), runtime.path());
    QSignalSpy activations(&first, &SingleInstance::activationRequested);
    ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
    EXPECT_FALSE(first.holdsLock()); // the other machine's writer may still leave temporary files
    SingleInstance early(library.path(), runtime.path(), 200ms);
    EXPECT_EQ(early.start(), SingleInstance::Role::Blocked);

    first.listen();
    SingleInstance second(library.path(), runtime.path());
    EXPECT_EQ(second.start(), SingleInstance::Role::Secondary);
    EXPECT_TRUE(activations.wait(5000));
    QFile kept(lockPath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), foreign);
}

namespace {

QString lockPathOf(const TestLibrary& library) {
    return QFileInfo(library.path()).absoluteDir().filePath(u".scripts.json.lock"_s);
}

QByteArray recordOf(qint64 pid, const QString& host) {
    return QByteArray::number(pid) + "\nPacewell\n" + host.toUtf8() + '\n';
}

} // namespace

// Whatever a lock file holds, a lock with no live holder never keeps a start out.
TEST(SingleInstance, ALockFileWithNoLiveHolderNeverBlocksAStart) {
    const QString here = QSysInfo::machineHostName();
    const struct {
        const char* name;
        std::optional<QByteArray> content; // none: a folder in the file's place
        bool holdsLock;                    // whether the start may clear temporaries beside the library
    } cases[] = {
        {"empty", QByteArray(), true},
        {"NUL bytes", QByteArray(64, '\0'), true},
        {"a garbage line", "garbage\n", true},
        {"a dead process", recordOf(999999999, here), true},
        {"a live process that is not Pacewell", recordOf(1, here), true},
        {"another machine", recordOf(4242, u"another-machine.example"_s), false},
        {"a folder in its place", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestLibrary library;
        QTemporaryDir runtime;
        if (c.content)
            writeTestFile(lockPathOf(library), *c.content);
        else
            ASSERT_TRUE(QDir().mkpath(lockPathOf(library)));
        SingleInstance first(library.path(), runtime.path(), 200ms);
        ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
        EXPECT_EQ(first.holdsLock(), c.holdsLock);
        // Later starts still hand over to it, lock or no lock.
        first.listen();
        QSignalSpy activations(&first, &SingleInstance::activationRequested);
        EXPECT_EQ(SingleInstance(library.path(), runtime.path(), 200ms).start(),
                  SingleInstance::Role::Secondary);
        EXPECT_TRUE(activations.wait(5000));
        if (!c.holdsLock && c.content) {
            EXPECT_EQ(readTestFile(lockPathOf(library)), *c.content); // another machine's record is its own
        }
    }
}

TEST(SingleInstance, AStaleLockOnAFullDiskDoesNotBlockAStart) {
    // A file-size limit of nothing lets no byte be written, as a full disk does; the lock needs none.
    TestLibrary library;
    QTemporaryDir runtime;
    writeTestFile(lockPathOf(library), recordOf(999999999, QSysInfo::machineHostName()));
    const int status = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SingleInstance instance(library.path(), runtime.path(), 200ms);
        const SingleInstance::Role role = instance.start();
        return role == SingleInstance::Role::Primary && instance.holdsLock() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST(SingleInstance, ALiveHolderThatDoesNotAnswerGetsAMessageThatSaysWhoHoldsTheLibrary) {
    TestLibrary library;
    QTemporaryDir runtime, otherSession;
    // On this channel, started but not yet listening (or hung): the start waits, then says it.
    {
        SingleInstance holder(library.path(), runtime.path());
        ASSERT_EQ(holder.start(), SingleInstance::Role::Primary);
        SingleInstance second(library.path(), runtime.path(), 200ms);
        EXPECT_EQ(second.start(), SingleInstance::Role::Blocked);
        EXPECT_EQ(second.blockedMessage(), silentMessage);
    }
    // Of another session, or of another computer sharing the folder, which its record names.
    for (const QString& host : {QSysInfo::machineHostName(), u"studio.example"_s}) {
        SCOPED_TRACE(host.toStdString());
        SingleInstance holder(library.path(), otherSession.path());
        ASSERT_EQ(holder.start(), SingleInstance::Role::Primary);
        writeTestFile(lockPathOf(library), recordOf(4242, host));
        SingleInstance second(library.path(), runtime.path(), 200ms);
        EXPECT_EQ(second.start(), SingleInstance::Role::Blocked);
        EXPECT_EQ(second.blockedMessage(),
                  host == QSysInfo::machineHostName()
                      ? elsewhereMessage
                      : u"Pacewell on \u201cstudio.example\u201d is using this library. Quit it there, then "
                        u"start Pacewell again."_s);
    }
    // Once the holder is gone, however it went, the library is free again.
    SingleInstance after(library.path(), runtime.path(), 200ms);
    EXPECT_EQ(after.start(), SingleInstance::Role::Primary);
    EXPECT_TRUE(after.holdsLock());
}

TEST(SingleInstance, AKilledHolderLeavesNoLockBehind) {
    TestLibrary library;
    QTemporaryDir runtime;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        SingleInstance instance(library.path(), runtime.path());
        const char started = instance.start() == SingleInstance::Role::Primary ? 'y' : 'n';
        static_cast<void>(::write(ready[1], &started, 1));
        for (;;)
            ::pause();
    }
    char started = 0;
    ASSERT_EQ(::read(ready[0], &started, 1), 1);
    ASSERT_EQ(started, 'y');
    EXPECT_EQ(SingleInstance(library.path(), runtime.path(), 200ms).start(), SingleInstance::Role::Blocked);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Its record is still in the file, naming this machine and a process that is gone.
    EXPECT_TRUE(
        readTestFile(lockPathOf(library)).endsWith(QByteArray(QSysInfo::machineHostName().toUtf8() + '\n')));
    SingleInstance next(library.path(), runtime.path(), 200ms);
    EXPECT_EQ(next.start(), SingleInstance::Role::Primary);
    EXPECT_TRUE(next.holdsLock());
}

TEST(SingleInstance, ASecondStartHandsOverAndTheChannelAnswersWhenTheLibraryCannotBeLocked) {
    // A regular file where the library's folder should be: no lock beside the library, even as root.
    TestLibrary library;
    writeTestFile(QFileInfo(library.path()).absolutePath(), "in the way");
    QTemporaryDir runtime;
    SingleInstance first(library.path(), runtime.path(), 200ms);
    ASSERT_EQ(first.start(), SingleInstance::Role::Primary);
    EXPECT_FALSE(first.holdsLock());
    first.setHandler(u"ping"_s, [](const QJsonObject&) {
        return QtFuture::makeReadyFuture(QJsonObject{{u"pong"_s, true}});
    });
    first.listen();
    QSignalSpy activations(&first, &SingleInstance::activationRequested);

    SingleInstance second(library.path(), runtime.path(), 200ms);
    EXPECT_EQ(second.start(), SingleInstance::Role::Secondary);
    EXPECT_TRUE(activations.wait(5000));
    QFuture<std::expected<QJsonObject, SingleInstance::Unreachable>> reply = QtConcurrent::run([&] {
        return SingleInstance(library.path(), runtime.path()).ask({{u"command"_s, u"ping"_s}});
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return reply.isFinished(); }, 10000));
    ASSERT_TRUE(reply.result().has_value());
    EXPECT_EQ(reply.result()->value(u"pong"_s), QJsonValue(true));
}

TEST(SingleInstance, TheChannelLivesOnlyInAFolderOfThisUserThatNoOneElseMayEnter) {
    // Without a runtime folder of the session (su -, ssh without a login manager), the shared temporary
    // folder is never used itself.
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    QTemporaryDir shared;
    ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7777)));
    qputenv("TMPDIR", shared.path().toUtf8());
    QTemporaryDir open;
    ASSERT_TRUE(QFile::setPermissions(open.path(), QFileDevice::Permissions(0x7777)));
    for (const QByteArray& runtime : {QByteArray(), open.path().toUtf8(), QByteArray("relative/run")}) {
        SCOPED_TRACE(runtime.toStdString());
        runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtime);
        const QString folder = SingleInstance::defaultRuntimeFolder();
        EXPECT_EQ(QFileInfo(folder).absolutePath(), shared.path());
        EXPECT_NE(folder, shared.path());
        TestLibrary library;
        SingleInstance instance(library.path(), folder);
        ASSERT_EQ(instance.start(), SingleInstance::Role::Primary);
        instance.listen();
        EXPECT_TRUE(QFileInfo::exists(instance.socketPath()));
        EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);
        EXPECT_EQ(QFileInfo(folder).ownerId(), ::geteuid());
    }
    // The session's own runtime folder, private as it should be, is used as it is.
    QTemporaryDir own;
    qputenv("XDG_RUNTIME_DIR", own.path().toUtf8());
    EXPECT_EQ(SingleInstance::defaultRuntimeFolder(), own.path());
    runtimeBefore.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    tmpBefore.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpBefore);
}
