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

// A crash mid-append leaves a cut-off last line: it is dropped, reported once, and later appends
// start on a fresh line.
TEST(TakeLog, DropsATornLastLineAndReportsItOnce) {
    const QByteArray cut = TakeJson::encode(numbered(9)).first(40);
    for (const QByteArray& torn : {cut, QByteArray(cut + '\n')}) {
        Logged l;
        l.write(TakeJson::encode(numbered(1)) + '\n' + torn);
        const TakeHistory history = l.load();
        EXPECT_EQ(history.takes, QList<Take>{numbered(1)});
        ASSERT_TRUE(history.notice);
        EXPECT_TRUE(history.notice->contains(u"cut short"_s));
        EXPECT_FALSE(l.load().notice);
        ASSERT_TRUE(await(l.log.append(numbered(2))));
        EXPECT_EQ(l.load().takes, (QList<Take>{numbered(1), numbered(2)}));
    }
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
