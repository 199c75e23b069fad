#include "core/FileSystem.h"
#include "core/RecordingJson.h"
#include "core/TakeJson.h"
#include "library/LibraryStorage.h"
#include "library/TakeLog.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QList<Recording> libraryOf(int scripts, int sections) {
    QList<Recording> list;
    for (int i = 0; i < scripts; ++i)
        list.append(makeRecording(sections, 10, u"Script "_s + QString::number(i)));
    return list;
}

// Writes the two libraries in turn, as fast as it can, until it is killed.
[[noreturn]] void writeForever(const QString& path, const QList<Recording>& a, const QList<Recording>& b) {
    // Created after the fork, because threads of the parent do not exist in the child.
    LibraryStorage storage(path);
    for (;;) {
        // Waiting for each write keeps them from overlapping, so the two libraries strictly
        // alternate.
        storage.write(a).waitForFinished();
        storage.write(b).waitForFinished();
    }
}

} // namespace

TEST(LibraryCrash, KilledWriterLeavesOneWholeLibrary) {
    TestLibrary library;
    const QList<Recording> a = libraryOf(10, 100);
    const QList<Recording> b = libraryOf(14, 120);
    const QByteArray bytesA = RecordingJson::encodeList(a);
    const QByteArray bytesB = RecordingJson::encodeList(b);
    // The fixed seed repeats the delays, each below 12 ms, though not the exact moment at which a
    // kill meets a write.
    QRandomGenerator random(20261218);
    int seenA = 0;
    int seenB = 0;
    for (int kill = 0; kill < 250; ++kill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child never returns from this call, so it cannot go on with the parent's test.
        if (pid == 0)
            writeForever(library.path(), a, b);
        ::usleep(random.bounded(12000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A writer that had ended by itself would have exited normally, and the round would prove
        // nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        // The file may be missing only until the first complete write; once a library has been
        // seen, it must never disappear.
        if (!QFileInfo::exists(library.path())) {
            ASSERT_EQ(seenA + seenB, 0) << "the library vanished after kill " << kill;
            continue;
        }
        const QByteArray bytes = library.readBytes();
        ASSERT_TRUE(bytes == bytesA || bytes == bytesB)
            << "kill " << kill << " left " << bytes.size() << " bytes that are neither library";
        (bytes == bytesA ? seenA : seenB)++;
    }
    // Both libraries must have been seen, or the kills never met a write.
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
    // What the last kill left must also load through the storage itself.
    EXPECT_EQ(await(LibraryStorage(library.path()).load()).has_value(), true);
}

namespace {

// How many times the writers are killed: a few hundred in a full run (tools/kill-loop.sh), fewer in the
// ordinary test run.
int killCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("PACEWELL_KILLS", &ok);
    return ok && count > 0 ? count : 120;
}

// The take file with `count` copies of `take`, each with an identifier of its own; gives the identifiers.
QList<QUuid> writeTakes(const QString& path, const Take& take, qsizetype count) {
    QByteArray bytes;
    QList<QUuid> ids;
    for (qsizetype i = 0; i < count; ++i) {
        Take copy = take;
        copy.id = ids.emplace_back(QUuid::createUuid());
        bytes += TakeJson::encode(copy) + '\n';
    }
    if (!FileSystem::replace(path, bytes))
        qFatal("could not write the take file");
    return ids;
}

// Saves the two libraries in turn and ends a take after each save, as fast as it can, until it is killed.
// At the take file's capacity every take it adds rewrites the file without the oldest. With `takeFirst`
// a take comes before the first save, so that a kill soon after the start can meet the take file even
// when a busy machine makes the saves slow.
[[noreturn]] void saveAndTakeForever(const QString& path, const QList<Recording>& a,
                                     const QList<Recording>& b, const Take& take, bool takeFirst) {
    LibraryStorage storage(path);
    TakeLog log(TakeLog::pathBeside(path));
    if (takeFirst)
        log.append(take).waitForFinished();
    for (;;) {
        storage.write(a).waitForFinished();
        log.append(take).waitForFinished();
        storage.write(b).waitForFinished();
        log.append(take).waitForFinished();
    }
}

} // namespace

TEST(LibraryCrash, KillsDuringSavesTakesAndTrimsDamageNothingAndTheNextStartLeavesNothingStray) {
    TestLibrary library;
    const QDir folder = QFileInfo(library.path()).absoluteDir();
    const QString takes = TakeLog::pathBeside(library.path());
    const QList<Recording> a = libraryOf(6, 100);
    const QList<Recording> b = libraryOf(8, 120);
    const QByteArray bytesA = RecordingJson::encodeList(a);
    const QByteArray bytesB = RecordingJson::encodeList(b);
    Take take;
    take.id = QUuid::createUuid(); // the killed writer's takes, told from those already there
    take.scriptId = a.first().id;
    take.scriptTitle = a.first().title;
    take.startedAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5), Qt::UTC);
    take.sections = {{a.first().cues.first().id, a.first().cues.first().title, 10}};
    take.entries = {{0, 0, 0, 0, 10, TakeExit::AutoAdvance}};
    take.end = TakeEnd::Completed;

    // Files of the user's own beside the library, in names a clean-up could mistake for its own.
    QHash<QString, QByteArray> userFiles;
    for (const QString& name : {u"scripts.json.backup"_s, u"scripts.json.before"_s, u"scripts.json.golden"_s,
                                u"scripts.json.pretty"_s, u"scripts.json.BACKUP"_s, u"scripts.json.AbCdEf"_s,
                                u"takes.jsonl.eufJQE"_s, u".scripts.json.swp"_s, u"notes.txt"_s})
        userFiles.insert(name, name.toUtf8() + bytesA.left(64));
    QDir().mkpath(folder.path());
    for (auto file = userFiles.cbegin(); file != userFiles.cend(); ++file)
        ASSERT_TRUE(FileSystem::replace(folder.filePath(file.key()), file.value()));

    // The kills fall within a few rounds of the writer's work as this machine does it now, however
    // loaded: a save of each library and a take that trims a full file.
    QElapsedTimer round;
    round.start();
    LibraryStorage(library.path()).write(a).waitForFinished();
    writeTakes(takes, take, TakeLog::capacity);
    TakeLog(takes).append(take).waitForFinished();
    LibraryStorage(library.path()).write(b).waitForFinished();
    QFile::remove(library.path());
    const auto killWithin = int(std::clamp<qint64>(round.nsecsElapsed() / 1000 * 3, 15000, 2000000));

    QRandomGenerator random(20260119);
    int seenA = 0, seenB = 0, appended = 0, trimmed = 0, leftovers = 0, cutShort = 0;
    const int kills = killCount();
    for (int kill = 0; kill < kills; ++kill) {
        // Half the rounds begin just short of the take file's capacity, so that takes are appended; the
        // others begin full, so that each take trims the file.
        const bool full = random.bounded(2) == 1;
        const qsizetype before = full ? TakeLog::capacity : TakeLog::capacity - 3;
        const QList<QUuid> previous = writeTakes(takes, take, before);
        const bool takeFirst = random.bounded(2) == 1;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
            saveAndTakeForever(library.path(), a, b, take, takeFirst);
        ::usleep(random.bounded(killWithin));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        // The next start: it clears what the killed writers left, then reads both files.
        const QStringList stray = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        leftovers += std::count_if(stray.cbegin(), stray.cend(), FileSystem::isTemporaryName);
        FileSystem::removeTemporaries(folder.path());
        QStringList expected = userFiles.keys() << u"takes.jsonl"_s;
        if (QFileInfo::exists(library.path()))
            expected << u"scripts.json"_s;
        expected.sort();
        QStringList present =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        present.sort();
        ASSERT_EQ(present, expected) << "kill " << kill;
        for (auto file = userFiles.cbegin(); file != userFiles.cend(); ++file)
            ASSERT_EQ(FileSystem::read(folder.filePath(file.key())).value_or(QByteArray()), file.value())
                << file.key().toStdString() << " changed at kill " << kill;

        if (QFileInfo::exists(library.path())) {
            const QByteArray bytes = library.readBytes();
            ASSERT_TRUE(bytes == bytesA || bytes == bytesB)
                << "kill " << kill << " left " << bytes.size() << " bytes that are neither library";
            (bytes == bytesA ? seenA : seenB)++;
        } else {
            ASSERT_EQ(seenA + seenB, 0) << "the library vanished after kill " << kill;
        }

        // The takes are the ones there were, less as many of the oldest as the new ones past the capacity:
        // none lost, none twice. A take cut short while it was appended is left out, and said so.
        const Result<TakeHistory> history = await(TakeLog(takes).load());
        ASSERT_TRUE(history.has_value()) << history.error().message.toStdString();
        cutShort += history->notice.has_value();
        QList<QUuid> ids;
        for (const Take& loaded : history->takes)
            ids.append(loaded.id);
        qsizetype added = 0;
        while (added < ids.size() && ids[ids.size() - 1 - added] == take.id)
            ++added;
        const qsizetype kept = ids.size() - added;
        ASSERT_EQ(ids.size(), std::min(before + added, TakeLog::capacity)) << "kill " << kill;
        ASSERT_EQ(ids.first(kept), previous.last(kept)) << "kill " << kill;
        if (added > 0)
            ++(before + added > TakeLog::capacity ? trimmed : appended);
    }
    std::cout << kills << " kills: library A " << seenA << " times, B " << seenB << "; takes appended in "
              << appended << " rounds, trimmed in " << trimmed << "; " << leftovers
              << " stray temporaries cleared; " << cutShort << " cut-short takes left out\n";
    // Or the kills never met the writers.
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
    EXPECT_GT(appended, 0);
    EXPECT_GT(trimmed, 0);
    EXPECT_EQ(await(LibraryStorage(library.path()).load()).has_value(), true);
}
