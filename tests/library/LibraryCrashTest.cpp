/*
 * Starts a process that keeps writing two different libraries to the same path, kills it after a
 * random delay, and checks that the file holds exactly one of the two. The file stays in place
 * between the 250 rounds, so each new writer works on what the killed one left. The comparison is
 * made on raw bytes encoded beforehand, so even a partly written file would show.
 */
#include "core/RecordingJson.h"
#include "library/LibraryStorage.h"
#include "tests/support/TestLibrary.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <csignal>
#include <gtest/gtest.h>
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
