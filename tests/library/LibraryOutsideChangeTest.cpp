/*
 * Lets someone else change the library file while a store is using it, and checks that the store
 * takes over, merges or refuses the change without losing scripts from either side. A
 * parameterised test combines each kind of outside change with each thing the user may do next.
 * The other tests count file reads, run against a process that rewrites the file all the time, and
 * follow the store out of the recovery state. Results of the store's own calls are awaited, while
 * its reactions to the file are polled through eventually(), which keeps the event loop running.
 */
#include "core/RecordingJson.h"
#include "library/LibraryStorage.h"
#include "library/Store.h"
#include "tests/library/StoreHarness.h"
#include "tests/support/FakeUndoManager.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString mergedNotice = u"The library changed on disk; Pacewell merged your change into it."_s;
const QString readPrefix = u"Could not read saved scripts. Your original file has been kept. "_s;

enum class Outside {
    AddsAScript,
    ChangesTheSelected,
    RemovesTheSelected,
    Unreadable,
    Deletes,
    // The path gets a new file by renaming, where the other writing cases put new bytes into the
    // existing one.
    ReplacesAtomically
};
enum class Next { Nothing, Upsert, Delete, Undo };

struct Case {
    Outside outside;
    Next next;
};

// The enum values serve as indexes here, so both arrays must follow the order of their enums, and
// a new value needs its name in the same place. Adding a script and then saving one gives
// AddsAScript_ThenUpsert. GoogleTest accepts only letters, digits and underscores in such names,
// and each must be unique.
std::string nameOf(const testing::TestParamInfo<Case>& info) {
    static const char* outside[] = {"AddsAScript", "ChangesTheSelected", "RemovesTheSelected", "Unreadable",
                                    "Deletes",     "ReplacesAtomically"};
    static const char* next[] = {"Nothing", "Upsert", "Delete", "Undo"};
    return std::string(outside[int(info.param.outside)]) + "_Then" + next[int(info.param.next)];
}

// Takes the list by value, so the caller's own list stays as it is.
QList<Recording> withoutId(QList<Recording> list, const QUuid& id) {
    list.removeIf([&](const Recording& recording) { return recording.id == id; });
    return list;
}

bool holds(const QList<Recording>& list, const QUuid& id) {
    return std::any_of(list.cbegin(), list.cend(),
                       [&](const Recording& recording) { return recording.id == id; });
}

void replaceAtomically(const QString& path, const QByteArray& bytes) {
    // The temporary file lies in the same directory, because rename() cannot move a file to
    // another file system.
    const QString temporary = path + u".outside"_s;
    QFile file(temporary);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("could not write the outside version");
    // Closing flushes what QFile still buffers; renaming before that could put an incomplete file
    // in place.
    file.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        qFatal("could not replace the library");
}

// Runs the event loop until `condition` holds (true) or five seconds have passed (false).
bool eventually(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, 5000);
}

class OutsideChange : public testing::TestWithParam<Case> {};

// The library holds a, b and c with a selected and playing; for the undo case b was deleted just before.
// Then someone else changes the file, and Pacewell goes on without having seen it.
TEST_P(OutsideChange, KeepsBothWritersScriptsAndNeverTouchesAnUnreadableFile) {
    const auto [outside, next] = GetParam();
    StoreHarness h;
    const Recording a = makeRecording(2, 10, u"A"_s), b = makeRecording(2, 10, u"B"_s),
                    c = makeRecording(2, 10, u"C"_s);
    h.loadWith({a, b, c});
    FakeUndoManager undo;
    if (next == Next::Undo) {
        // Leaves a and c in the library and the deletion of b ready to be undone.
        h.store->choose(b.id);
        awaitVoid(h.store->deleteScript(&undo));
    }
    h.store->choose(a.id);
    h.store->toggle();
    // Taken after the optional deletion, so this is a, c in the undo case and a, b, c otherwise.
    const QList<Recording> before = h.store->recordings();

    Recording changedA = a;
    changedA.title = u"A, edited elsewhere"_s;
    const Recording added = makeRecording(1, 5, u"Added elsewhere"_s);
    QList<Recording> outsideList = before;
    std::optional<QByteArray> outsideBytes;
    switch (outside) {
    case Outside::AddsAScript:
        outsideList.append(added);
        break;
    case Outside::ChangesTheSelected:
        outsideList[0] = changedA;
        break;
    case Outside::RemovesTheSelected:
        outsideList = withoutId(outsideList, a.id);
        break;
    case Outside::Unreadable:
        // Without its last bytes the JSON array is not closed, so it cannot be parsed.
        outsideBytes = RecordingJson::encodeList(outsideList).chopped(5);
        break;
    case Outside::Deletes:
        ASSERT_TRUE(QFile::remove(h.library.path()));
        break;
    case Outside::ReplacesAtomically:
        // Added in front, so that the selected script is no longer the first in the list.
        outsideList.prepend(added);
        replaceAtomically(h.library.path(), RecordingJson::encodeList(outsideList));
        break;
    }
    // Deleting and replacing have already changed the file above; the remaining kinds write into
    // it here.
    if (outside == Outside::Unreadable)
        h.library.writeBytes(*outsideBytes);
    else if (outside != Outside::Deletes && outside != Outside::ReplacesAtomically)
        h.library.writeBytes(RecordingJson::encodeList(outsideList));
    // A deleted library is written back whole with the change: what the user kept is not lost.
    const QList<Recording> base = outside == Outside::Deletes ? before : outsideList;

    const Recording fresh = makeRecording(1, 7, u"Fresh"_s);
    // The expected result is worked out on plain lists, as the user's change applied on top of
    // what is on disk.
    QList<Recording> expected = base;
    std::optional<QUuid> expectedSelection;
    bool succeeded = true;
    switch (next) {
    case Next::Nothing:
        expected = outside == Outside::Deletes ? before : outsideList;
        break;
    case Next::Upsert:
        succeeded = await(h.store->upsert(fresh)).has_value();
        // A new script goes to the end and becomes the selected one.
        expected.append(fresh);
        expectedSelection = fresh.id;
        break;
    case Next::Delete:
        awaitVoid(h.store->deleteScript(&undo));
        // If the outside change already removed a, this takes nothing away, and the first script
        // left is still the one selected.
        expected = withoutId(expected, a.id);
        expectedSelection = expected.isEmpty() ? std::nullopt : std::optional(expected.first().id);
        break;
    case Next::Undo:
        ASSERT_TRUE(undo.undo());
        // undo() returns before the script is saved, so the wait ends when saving is over and
        // either b is back or the file has turned out to be unreadable.
        ASSERT_TRUE(eventually([&] {
            return !h.store->saving() && (holds(h.store->recordings(), b.id) || h.store->needsRecovery());
        }));
        // b returns to index 1, where it stood in a, b, c, or to the end of a shorter list. With a
        // script added in front, the list Added, a, c becomes Added, b, a, c.
        expected.insert(std::min(qsizetype(1), expected.size()), b);
        expectedSelection = b.id;
        break;
    }

    if (outside == Outside::Unreadable) {
        ASSERT_TRUE(eventually([&] { return h.store->needsRecovery(); }));
        EXPECT_TRUE(h.store->error()->startsWith(readPrefix)) << h.store->error()->toStdString();
        // An unreadable file must keep every byte, and the next line makes sure that no temporary
        // file or backup has appeared beside it either.
        EXPECT_EQ(h.library.readBytes(), *outsideBytes);
        EXPECT_EQ(h.library.files(), QStringList{u"scripts.json"_s});
        if (next == Next::Undo) { // the undo stays on offer for after the recovery
            EXPECT_EQ(undo.actionNames(), QStringList{u"Delete script"_s});
        }
        if (next == Next::Upsert) {
            EXPECT_FALSE(succeeded);
        }
        return;
    }
    EXPECT_TRUE(succeeded);
    if (next == Next::Nothing && outside == Outside::Deletes) {
        EXPECT_FALSE(QFile::exists(h.library.path())); // only a change brings it back
        EXPECT_EQ(h.store->recordings(), before);
        return;
    }
    // The result can be dropped, because the comparison below repeats the check and prints both
    // lists if they differ.
    eventually([&] { return h.store->recordings() == expected; });
    EXPECT_EQ(h.store->recordings(), expected);
    // The file has to agree with the store, or a change would exist only in memory.
    EXPECT_EQ(RecordingJson::decodeList(h.library.readBytes()).value(), expected);
    EXPECT_FALSE(h.store->needsRecovery());
    // Left empty when the user does nothing; that selection is checked further down.
    if (expectedSelection) {
        EXPECT_EQ(h.store->selected(), expectedSelection);
    }
    if (next == Next::Nothing) {
        // Playback rewinds only when the selected script is no longer what it was.
        const bool selectedStays = outside == Outside::AddsAScript || outside == Outside::ReplacesAtomically;
        EXPECT_EQ(h.store->running(), selectedStays);
        // A script edited elsewhere stays selected although playback stops. Once it has been
        // removed, the selection falls to the first script.
        EXPECT_EQ(h.store->selected(), selectedStays || outside == Outside::ChangesTheSelected
                                           ? std::optional(a.id)
                                           : std::optional(expected.first().id));
    } else {
        // A deleted file holds no other version to merge with, so writing it back gives no notice.
        const bool merged = outside != Outside::Deletes;
        EXPECT_EQ(h.store->notice(), merged ? std::optional(mergedNotice) : std::nullopt);
    }
}

// Six outside changes times four next steps make 24 cases.
std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (const Outside outside :
         {Outside::AddsAScript, Outside::ChangesTheSelected, Outside::RemovesTheSelected, Outside::Unreadable,
          Outside::Deletes, Outside::ReplacesAtomically})
        for (const Next next : {Next::Nothing, Next::Upsert, Next::Delete, Next::Undo})
            cases.push_back({outside, next});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Library, OutsideChange, testing::ValuesIn(allCases()), nameOf);

TEST(OutsideChange, AReadableVersionPutBackEndsTheNeedForRecovery) {
    StoreHarness h;
    h.library.writeBytes("[{");
    awaitVoid(h.store->load());
    ASSERT_TRUE(h.store->needsRecovery());

    const Recording fixed = makeRecording();
    h.library.writeBytes(RecordingJson::encodeList({fixed}));
    // Nothing is asked of the store here: it has to notice the repaired file on its own.
    ASSERT_TRUE(eventually([&] { return !h.store->needsRecovery(); }));
    EXPECT_EQ(h.store->recordings(), QList<Recording>{fixed});
    EXPECT_EQ(h.store->selected(), fixed.id);
    EXPECT_FALSE(h.store->error());
    EXPECT_TRUE(h.store->canEdit());
}

using Change = LibraryStorage::Change;

TEST(OutsideChange, AnUnchangedFileIsNotReadAgain) {
    TestLibrary library;
    const Recording a = makeRecording(), b = makeRecording();
    library.writeBytes(RecordingJson::encodeList({a}));
    LibraryStorage storage(library.path());
    ASSERT_TRUE(await(storage.load()));
    // Just written by someone else: its status alone cannot yet vouch for its bytes.
    ASSERT_TRUE(await(storage.apply({Change::Kind::Upsert, b})));
    // Counted after the first change, when the storage knows the file as its own work and need not
    // read it again.
    const int reads = storage.fileReads();

    for (int i = 0; i < 5; ++i) {
        Recording edited = b;
        edited.title = u"Edit "_s + QString::number(i);
        const auto applied = await(storage.apply({Change::Kind::Upsert, edited}));
        ASSERT_TRUE(applied);
        // The file is still what the storage wrote last, so there is nothing to merge, and
        // reload() below answers false because it finds nothing new.
        EXPECT_FALSE(applied->merged);
        EXPECT_FALSE(await(storage.reload()).value());
    }
    EXPECT_EQ(storage.fileReads(), reads);

    // The same bytes written again in place: only reading tells, and it is no other version.
    library.writeBytes(library.readBytes());
    // The rewrite changed the file's times, so this change has to read the file, yet equal bytes
    // must not count as a merge.
    const auto applied = await(storage.apply({Change::Kind::Delete, a}));
    ASSERT_TRUE(applied);
    EXPECT_FALSE(applied->merged);
    EXPECT_GT(storage.fileReads(), reads);
}

// Writes the file's own bytes back into it, in place and as fast as it can, until it is killed: the file
// keeps changing its times, never its scripts, and a file Pacewell has replaced meanwhile is left alone.
[[noreturn]] void touchForever(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    char buffer[1 << 16];
    for (;;) {
        // Without O_CREAT a missing file is not brought back. Reading and writing share one
        // descriptor, which stays with the opened file even if the path is given a new one in
        // between, so old bytes cannot land in the new library.
        const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            // Of a file larger than 65,536 bytes only the first part is rewritten, which still
            // changes its times and leaves its content alone.
            const ssize_t size = ::pread(fd, buffer, sizeof buffer, 0);
            // An incomplete write ends the process, which the test notices through waitpid. _exit
            // skips the exit handlers and buffers inherited from the parent.
            if (size > 0 && ::pwrite(fd, buffer, size_t(size), 0) != size)
                ::_exit(2);
            ::close(fd);
        }
        ::usleep(100);
    }
}

// Ends the forked process however the test ends.
struct KilledAtEnd {
    pid_t pid;
    // Waiting after the kill collects the child, so it does not remain as a zombie.
    ~KilledAtEnd() {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
};

TEST(OutsideChange, NoChangeIsLostWhileAnotherProcessRewritesTheFile) {
    StoreHarness h;
    const Recording first = makeRecording(1, 10, u"First"_s);
    h.loadWith({first});
    QList<Recording> expected{first};

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        touchForever(h.library.path());
    // Declared after the harness and so destroyed before it: the child has ended by the time the
    // harness goes.
    const KilledAtEnd rewriter{child};
    FakeUndoManager undo;
    for (int i = 0; i < 200; ++i) {
        // Each deletion follows two added scripts, so the library never runs empty and there is
        // always a selected script to delete.
        if (i % 3 == 2) {
            // Read before the deletion, because deleting moves the selection to another script.
            expected = withoutId(expected, *h.store->selected());
            awaitVoid(h.store->deleteScript(&undo));
            ASSERT_FALSE(h.store->error()) << h.store->error()->toStdString();
        } else {
            const Recording script = makeRecording(1, 10, u"Script "_s + QString::number(i));
            expected.append(script);
            const Result<void> done = await(h.store->upsert(script));
            ASSERT_TRUE(done) << done.error().message.toStdString();
        }
        ASSERT_EQ(h.store->recordings(), expected) << "after change " << i;
        // Checked after every single change, so a lost one is noticed at once and not covered up
        // by later writes.
        const auto onDisk = RecordingJson::decodeList(h.library.readBytes());
        ASSERT_TRUE(onDisk) << "after change " << i;
        ASSERT_EQ(*onDisk, expected) << "after change " << i;
    }
    int status = 0;
    // With WNOHANG a result of 0 means that the child is still running. Had it stopped early, the
    // later changes would have met no second writer.
    EXPECT_EQ(::waitpid(child, &status, WNOHANG), 0) << "the rewriting process stopped by itself";
    EXPECT_FALSE(h.store->notice()); // the same scripts are no other version
    EXPECT_FALSE(h.store->needsRecovery());
}

} // namespace

// A library read well that turns unreadable later: recovery sets the unreadable file aside and starts the
// new library with the scripts still shown, not with the example in their place.
TEST(OutsideChange, RecoveryAfterALaterBreakKeepsTheScriptsShown) {
    StoreHarness h;
    const Recording kept = makeRecording(2);
    h.library.writeBytes(RecordingJson::encodeList({kept}));
    awaitVoid(h.store->load());
    ASSERT_EQ(h.store->recordings(), QList<Recording>{kept});
    // The store has already read this library, so it still holds the scripts when the file breaks.
    h.library.writeBytes("[{ broken");
    ASSERT_TRUE(eventually([&] { return h.store->needsRecovery(); }));

    awaitVoid(h.store->recover());
    EXPECT_FALSE(h.store->needsRecovery());
    EXPECT_EQ(h.store->recordings(), QList<Recording>{kept});
    EXPECT_EQ(h.store->selected(), kept.id);
    // Recovery writes the scripts to the library file at once and does not wait for the next
    // change.
    EXPECT_EQ(RecordingJson::decodeList(h.library.readBytes()).value(), QList<Recording>{kept});
    const QStringList backups =
        h.library.files().filter(QRegularExpression(u"^scripts-unreadable-.*\\.json$"_s));
    // Exactly one file is set aside, and it must hold the broken bytes unchanged so that the user
    // can still repair them.
    ASSERT_EQ(backups.size(), 1);
    QFile backup(QFileInfo(h.library.path()).absoluteDir().filePath(backups.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray("[{ broken"));
}
