#include "platform/SingleInstance.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent>
#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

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
    EXPECT_FALSE(SingleInstance::blockedMessage().isEmpty());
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
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(runtime.path()));
    SingleInstance nowhere(QString(), runtime.path(), 200ms);
    EXPECT_EQ(nowhere.start(), SingleInstance::Role::Primary);
    EXPECT_FALSE(nowhere.holdsLock());
    EXPECT_EQ(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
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
