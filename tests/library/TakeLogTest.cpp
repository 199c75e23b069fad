#include "library/TakeLog.h"
#include "core/TakeJson.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TakeSamples.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A take log beside a temporary library.
struct Logged {
    TestLibrary library;
    TakeLog log{TakeLog::pathBeside(library.path())};

    QByteArray bytes() const {
        QFile file(log.path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(log.path()).absolutePath());
        QFile file(log.path());
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("could not write the take file");
    }
    TakeHistory load() {
        auto history = await(log.load());
        if (!history)
            qFatal("loading failed: %s", qPrintable(history.error().message));
        return *history;
    }
};

Take numbered(int n) {
    Take take = longTake();
    take.id = QUuid::fromString(u"00000000-0000-4000-8000-%1"_s.arg(n, 12, 10, QChar(u'0')));
    return take;
}

QByteArray line(const Take& take) {
    return TakeJson::encode(take) + '\n';
}

// Take `n` as the file holds it while it runs: its first line, then each of its first `entries` entries.
QByteArray steps(const Take& take, qsizetype entries) {
    QByteArray bytes = TakeJson::encodeRunning(take) + '\n';
    for (qsizetype i = 0; i < entries; ++i)
        bytes += TakeJson::encodeRunningEntry(take.id, i, take.entries.at(i)) + '\n';
    return bytes;
}

// Take `n` left in progress after `entries` entries, as the next load closes it.
Take interrupted(int n, qsizetype entries) {
    Take take = numbered(n);
    take.entries = take.entries.first(entries);
    take.end = TakeEnd::Interrupted;
    return take;
}

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(PACEWELL_TEST_DATA "/takes/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

TEST(TakeLog, AppendsBesideTheLibraryAndLoadsInOrder) {
    Logged l;
    EXPECT_EQ(l.log.path(), QFileInfo(l.library.path()).absoluteDir().filePath(u"takes.jsonl"_s));
    EXPECT_TRUE(l.load().takes.isEmpty());
    for (int n = 1; n <= 3; ++n)
        ASSERT_TRUE(await(l.log.append(numbered(n))));
    const TakeHistory history = l.load();
    EXPECT_EQ(history.takes, (QList<Take>{numbered(1), numbered(2), numbered(3)}));
    EXPECT_FALSE(history.notice);
    EXPECT_EQ(l.bytes().count('\n'), 3);
}

// Appending takes never writes the library: its bytes and modification time stay as they were.
TEST(TakeLog, NeverTouchesTheLibraryFile) {
    Logged l;
    l.library.writeBytes("[]");
    const QDateTime modified = QFileInfo(l.library.path()).lastModified();
    for (int n = 0; n < 3; ++n)
        ASSERT_TRUE(await(l.log.append(numbered(n))));
    ASSERT_TRUE(await(l.log.load()));
    EXPECT_EQ(l.library.readBytes(), "[]");
    EXPECT_EQ(QFileInfo(l.library.path()).lastModified(), modified);
    EXPECT_EQ(l.library.files(), (QStringList{u"scripts.json"_s, u"takes.jsonl"_s}));
}

// A crash mid-append leaves a last line without its line break: it is dropped, reported once, and later
// appends start on a fresh line.
TEST(TakeLog, DropsATornLastLineAndReportsItOnce) {
    Logged l;
    l.write(TakeJson::encode(numbered(1)) + '\n' + TakeJson::encode(numbered(9)).first(40));
    const TakeHistory history = l.load();
    EXPECT_EQ(history.takes, QList<Take>{numbered(1)});
    ASSERT_TRUE(history.notice);
    EXPECT_TRUE(history.notice->contains(u"cut short"_s));
    EXPECT_FALSE(l.load().notice);
    ASSERT_TRUE(await(l.log.append(numbered(2))));
    EXPECT_EQ(l.load().takes, (QList<Take>{numbered(1), numbered(2)}));
}

TEST(TakeLog, AppendAfterACrashWithoutALoadStillStartsAFreshLine) {
    Logged l;
    l.write(TakeJson::encode(numbered(1)) + "\n{\"id\":");
    ASSERT_TRUE(await(l.log.append(numbered(2))));
    const TakeHistory history = l.load();
    EXPECT_EQ(history.takes, (QList<Take>{numbered(1), numbered(2)}));
    EXPECT_FALSE(history.notice);
}

// Past the cap the oldest take goes, in one atomic rewrite.
TEST(TakeLog, KeepsTheNewestThousand) {
    Logged l;
    QByteArray full;
    for (int n = 0; n < TakeLog::capacity; ++n)
        full += TakeJson::encode(numbered(n)) + '\n';
    l.write(full);
    ASSERT_TRUE(await(l.log.append(numbered(TakeLog::capacity))));
    const QList<Take> takes = l.load().takes;
    ASSERT_EQ(takes.size(), TakeLog::capacity);
    EXPECT_EQ(takes.first(), numbered(1));
    EXPECT_EQ(takes.last(), numbered(TakeLog::capacity));
    EXPECT_EQ(l.library.files(), QStringList{u"takes.jsonl"_s}) << "no temporary file is left behind";
}

// A file that cannot be read is renamed aside byte for byte; the history starts empty and the user is told.
TEST(TakeLog, SetsAnUnreadableFileAside) {
    const QByteArray damaged = "not a take\n" + TakeJson::encode(numbered(1)) + '\n';
    Logged l;
    l.write(damaged);
    const TakeHistory history = l.load();
    EXPECT_TRUE(history.takes.isEmpty());
    ASSERT_TRUE(history.notice);
    EXPECT_TRUE(history.notice->contains(u"set aside"_s));
    const QStringList files = l.library.files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files.first().startsWith(u"takes-unreadable-"_s) && files.first().endsWith(u".jsonl"_s));
    QFile backup(QFileInfo(l.log.path()).absoluteDir().filePath(files.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), damaged);
    EXPECT_TRUE(history.notice->contains(backup.fileName()));
    ASSERT_TRUE(await(l.log.append(numbered(2))));
    EXPECT_EQ(l.load().takes, QList<Take>{numbered(2)});
}

// A full disk stops the write short: the half line is cut off again, so the earlier takes stay whole.
TEST(TakeLog, AShortAppendLeavesTheFileAsItWas) {
    Logged l;
    const QByteArray before = TakeJson::encode(numbered(1)) + '\n';
    l.write(before);
    const int status = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(before.size() + 100), rlim_t(before.size() + 100)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TakeLog log(l.log.path());
        auto future = log.append(numbered(2));
        future.waitForFinished(); // a dedicated worker, not a queued pool job: safe to block on
        const Result<void> result = future.result();
        return !result && result.error().message.startsWith(u"Could not write \u201c"_s) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(l.bytes(), before);
}

// Each kind of line as the loader finds it: only a line without its final line break is torn; a complete
// line it cannot read, even one of a newer version, sets the file aside whole; the steps of a take left in
// progress become that take, closed as interrupted where it began, and give way to it in the file.
TEST(TakeLog, TakeLineTable) {
    enum class Notice { None, CutShort, SetAside };
    const QByteArray newer =
        QByteArray(TakeJson::encode(numbered(2))).replace("\"completed\"", "\"abandoned\"");
    const QByteArray strayStep =
        TakeJson::encodeRunningEntry(numbered(5).id, 0, numbered(5).entries[0]) + '\n';
    const struct {
        const char* name;
        QByteArray file;
        QList<Take> takes;
        Notice notice;
        QByteArray after; // the file once loaded, when it stays
    } cases[] = {
        {"whole lines",
         line(numbered(1)) + line(numbered(2)),
         {numbered(1), numbered(2)},
         Notice::None,
         line(numbered(1)) + line(numbered(2))},
        {"blank lines between",
         line(numbered(1)) + "\n  \n" + line(numbered(2)),
         {numbered(1), numbered(2)},
         Notice::None,
         line(numbered(1)) + "\n  \n" + line(numbered(2))},
        {"a last line without its line break",
         line(numbered(1)) + TakeJson::encode(numbered(2)).first(60),
         {numbered(1)},
         Notice::CutShort,
         line(numbered(1))},
        {"a complete last line that is not a take",
         line(numbered(1)) + "{\"id\":\n",
         {},
         Notice::SetAside,
         {}},
        {"a last line of a newer version", line(numbered(1)) + newer + '\n', {}, Notice::SetAside, {}},
        {"an unreadable line in between", "not a take\n" + line(numbered(1)), {}, Notice::SetAside, {}},
        {"a take left in progress",
         line(numbered(1)) + steps(numbered(3), 2),
         {numbered(1), interrupted(3, 2)},
         Notice::None,
         line(numbered(1)) + line(interrupted(3, 2))},
        {"its last step cut short",
         line(numbered(1)) + steps(numbered(3), 2).chopped(20),
         {numbered(1), interrupted(3, 1)},
         Notice::None,
         line(numbered(1)) + line(interrupted(3, 1))},
        {"left in progress before later takes",
         steps(numbered(3), 3) + line(numbered(4)),
         {interrupted(3, 3), numbered(4)},
         Notice::None,
         line(interrupted(3, 3)) + line(numbered(4))},
        {"the steps of a take that ended",
         steps(numbered(3), 3) + line(numbered(3)) + line(numbered(4)),
         {numbered(3), numbered(4)},
         Notice::None,
         line(numbered(3)) + line(numbered(4))},
        {"a step of no take", line(numbered(1)) + strayStep, {}, Notice::SetAside, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Logged l;
        l.write(c.file);
        const TakeHistory history = l.load();
        EXPECT_EQ(history.takes, c.takes);
        const QString said = history.notice.value_or(QString());
        EXPECT_EQ(history.notice.has_value(), c.notice != Notice::None) << qPrintable(said);
        EXPECT_EQ(said.contains(u"cut short"_s), c.notice == Notice::CutShort) << qPrintable(said);
        EXPECT_EQ(said.contains(u"set aside"_s), c.notice == Notice::SetAside) << qPrintable(said);
        if (c.notice == Notice::SetAside) {
            EXPECT_FALSE(QFile::exists(l.log.path()));
            EXPECT_EQ(l.library.files().size(), 1);
        } else {
            EXPECT_EQ(l.bytes(), c.after);
            EXPECT_EQ(l.library.files(), QStringList{u"takes.jsonl"_s}) << "nothing else beside it";
        }
    }
}

// Takes written by an earlier version read as they were: no video, no steps.
TEST(TakeLog, ReadsAnEarlierVersionsFile) {
    Logged l;
    l.write(fixture(u"earlier.jsonl"_s));
    const QList<Take> takes = l.load().takes;
    ASSERT_EQ(takes.size(), 2);
    EXPECT_EQ(takes[0].scriptTitle, u"Demo"_s);
    EXPECT_EQ(takes[0].end, TakeEnd::Completed);
    EXPECT_EQ(takes[0].entries.size(), 2);
    EXPECT_EQ(takes[0].entries[1].pausedSeconds, 3);
    EXPECT_FALSE(takes[0].onVideo());
    EXPECT_EQ(takes[1].end, TakeEnd::Quit);
    EXPECT_EQ(takes[1].recordingPath, u"/home/me/Videos/2024-05-06 07-30-00.mkv"_s);
    EXPECT_EQ(l.bytes(), fixture(u"earlier.jsonl"_s)) << "left as it was";
}

// The steps of a take are appended as they come, after whatever the file held, cutting off only a line a
// crash left without its line break; the take's own line then takes their place, and a take a crash left in
// progress is closed, not lost.
TEST(TakeLog, StepsAreAppendedThenGiveWayToTheirTake) {
    Logged l;
    const QByteArray before = line(numbered(1)) + steps(numbered(2), 2);
    l.write(before + TakeJson::encode(numbered(9)).first(30));
    const Take running = numbered(3);
    ASSERT_TRUE(await(l.log.appendRunning(running.id, steps(running, 1))));
    EXPECT_EQ(l.bytes(), before + steps(running, 1));
    const QByteArray next = TakeJson::encodeRunningEntry(running.id, 1, running.entries[1]) + '\n';
    ASSERT_TRUE(await(l.log.appendRunning(running.id, next)));
    EXPECT_EQ(l.bytes(), before + steps(running, 2));
    ASSERT_TRUE(await(l.log.append(running)));
    EXPECT_EQ(l.bytes(), line(numbered(1)) + line(interrupted(2, 2)) + line(running));
    EXPECT_EQ(l.library.files(), QStringList{u"takes.jsonl"_s}) << "no temporary file is left behind";
}

// A load while a take is being written leaves that take's steps alone.
TEST(TakeLog, ALoadLeavesTheTakeBeingWrittenOpen) {
    Logged l;
    const Take running = numbered(3);
    ASSERT_TRUE(await(l.log.appendRunning(running.id, steps(running, 2))));
    EXPECT_TRUE(l.load().takes.isEmpty());
    EXPECT_EQ(l.bytes(), steps(running, 2));
    ASSERT_TRUE(await(l.log.append(running)));
    EXPECT_EQ(l.load().takes, QList<Take>{running});
}

// A take file that cannot be read is reported as such: nothing is set aside or said to be.
TEST(TakeLog, SaysWhyItCouldNotReadTheFile) {
    TestLibrary library;
    const QString folder = QFileInfo(library.path()).absolutePath();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = TakeLog::pathBeside(library.path());
    // Root reads a folder of mode 000, so the load runs as nobody, who may not look into it.
    ASSERT_TRUE(QFile::setPermissions(library.folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                            QFileDevice::ExeOwner | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(folder, {}));
    const int status = runInChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        TakeLog log(path);
        auto future = log.load();
        future.waitForFinished(); // a dedicated worker, not a queued pool job: safe to block on
        const Result<TakeHistory> history = future.result();
        if (history)
            return 1;
        const QString expected = u"Could not read \u201c%1\u201d: Permission denied."_s.arg(path);
        return history.error().message == expected ? 0 : 2;
    });
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A take of an earlier version is one attempt a stay; keeping another rewrites its line alone, in the
// file's own order, and leaves every other line as it was, the steps of a take being written among them.
TEST(TakeLog, AKeptAttemptReplacesOnlyItsTakesLine) {
    Logged l;
    const QByteArray earlier = fixture(u"earlier-back-again.jsonl"_s);
    l.write(earlier);
    QList<Take> takes = l.load().takes;
    ASSERT_EQ(takes.size(), 2);
    Take take = takes[0];
    EXPECT_EQ(take.attempts(0), (QList<qsizetype>{0, 2}));
    EXPECT_EQ(take.keptAttempt(0), 2);
    EXPECT_EQ(take.playedSeconds(0), 10);
    const Take running = numbered(3);
    ASSERT_TRUE(await(l.log.appendRunning(running.id, steps(running, 1))));

    ASSERT_TRUE(take.keep(0));
    ASSERT_TRUE(await(l.log.update(take)));
    const QList<QByteArray> lines = earlier.split('\n');
    EXPECT_EQ(l.bytes(), line(take) + lines[1] + '\n' + steps(running, 1));
    EXPECT_EQ(l.library.files(), QStringList{u"takes.jsonl"_s}) << "no temporary file is left behind";
    takes = l.load().takes;
    ASSERT_EQ(takes.size(), 2);
    EXPECT_EQ(takes[0].keptAttempt(0), 0);
    EXPECT_EQ(takes[0].playedSeconds(0), 6);
    EXPECT_EQ(takes[1], l.load().takes[1]);

    // A take the file no longer holds changes nothing.
    const QByteArray now = l.bytes();
    ASSERT_TRUE(await(l.log.update(numbered(8))));
    EXPECT_EQ(l.bytes(), now);
}
