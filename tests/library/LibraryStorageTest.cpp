/*
 * Tests the script library on disk. The tests point a LibraryStorage at a path inside a
 * TestLibrary, ask it to load, write or recover, wait for the returned future, then compare the
 * result with the bytes and file names left in the folder. Failures are provoked for real, with
 * links, a FIFO, folders, file modes and size limits. A size limit or a dropped user id would
 * affect the whole process, so those tests run in a forked child that answers through its exit
 * status.
 */
#include "library/LibraryStorage.h"
#include "core/RecordingJson.h"
#include "library/Store.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// An empty string stands for success, so comparing with QString() checks for success and shows the
// error's own text when the test fails.
QString messageOf(const Result<void>& result) {
    return result ? QString() : result.error().message;
}

template <typename T>
QString messageOf(const Result<T>& result) {
    return result ? QString() : result.error().message;
}

} // namespace

TEST(LibraryStorage, DefaultPathIsInTheDataFolder) {
    EXPECT_TRUE(LibraryStorage::defaultPath().endsWith(u"/Pacewell/scripts.json"_s));
    // GenericDataLocation is shared by applications and contains no application name, so the
    // Pacewell folder has to be added by defaultPath() itself.
    EXPECT_TRUE(LibraryStorage::defaultPath().startsWith(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
}

TEST(LibraryStorage, FirstRunGivesTheExampleAndWritesNothing) {
    TestLibrary library;
    LibraryStorage storage(library.path());
    const auto loaded = await(storage.load());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, QList<Recording>{Recording::example()});
    // Checks the parent folder and not just the file: loading may not create even that.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(library.path()).absolutePath()));
}

TEST(LibraryStorage, WritesCompactlyAndReadsBack) {
    TestLibrary library;
    LibraryStorage storage(library.path());
    // 3600 seconds is the longest section that validation accepts. The title holds a two-byte
    // UTF-8 letter and a character outside the 16-bit range, which QString keeps as two units;
    // both must survive the round trip.
    const QList<Recording> scripts{makeRecording(3), makeRecording(1, 3600, u"Caf\u00e9 \U0001F3AC"_s)};
    ASSERT_EQ(messageOf(await(storage.write(scripts))), QString());
    EXPECT_EQ(library.readBytes(), RecordingJson::encodeList(scripts));
    EXPECT_FALSE(library.readBytes().contains('\n'));
    EXPECT_EQ(library.files(), QStringList{u"scripts.json"_s}); // no temporary file left behind
    EXPECT_EQ(await(storage.load()), scripts);

    // An empty list is a library in its own right: it is stored as [] and comes back empty. The
    // example must not take its place, as it does when there is no file.
    ASSERT_EQ(messageOf(await(storage.write({}))), QString());
    EXPECT_EQ(library.readBytes(), "[]");
    EXPECT_EQ(await(storage.load()), QList<Recording>{});
}

TEST(LibraryStorage, RequestsRunOneAtATimeInOrder) {
    TestLibrary library;
    LibraryStorage storage(library.path());
    QList<QFuture<Result<void>>> writes;
    QList<Recording> scripts;
    for (int i = 0; i < 20; ++i) {
        // Request i holds i + 1 scripts, Take 0 to Take i. A load that overtook a write, or a
        // write that landed late, would therefore show up as a shorter list.
        scripts.append(makeRecording(2, 5, u"Take "_s + QString::number(i)));
        writes.append(storage.write(scripts));
    }
    const auto loaded = storage.load();
    EXPECT_EQ(await(loaded), scripts);
    for (auto& write : writes)
        EXPECT_TRUE(write.isFinished());
}

TEST(LibraryStorage, UnreadableLibrariesSayWhatAndWhereAndStayByteForByte) {
    const QByteArray id = R"("id":"3F2504E0-4F89-11D3-9A0C-0305E82C3301")";
    const QByteArray valid = R"({"id":"6B29FC40-CA47-1067-B31D-00DD010662DA","title":"A","cues":[{)" + id +
                             R"(,"title":"t","seconds":1,"script":""}]})";
    const QString bom =
        u"The library is not valid JSON: it starts with a byte-order mark, which a library file "
        u"may not have."_s;
    // The position in the trailing-comma case points at the closing brace: 4 bytes before the
    // valid script, 4 after it and 9 inside the object make valid.size() + 17, and two spaces plus
    // ten characters make column 12. The duplicates differ only in letter case, so identifiers are
    // compared by value and not by spelling. A title of a single space counts as missing.
    const struct {
        std::optional<QByteArray> bytes; // none: a folder in the library's place
        QString message;
    } cases[] = {
        {"", u"The library is not valid JSON: it is empty."_s},
        {"\xef\xbb\xbf[" + valid + "]", bom},
        {"\xff\xfe[\x00]\x00", bom},
        {"[\n  " + valid + ",\n  {\"id\": 7,}\n]",
         u"The library is not valid JSON: unexpected character at line 3, column 12 (byte "_s +
             QString::number(valid.size() + 17) + u")."_s},
        {"{\"a\":1}", u"The library is not a JSON list of scripts."_s},
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"D","cues":[{)" + id +
             R"(,"title":"t","script":""}]}])",
         u"Script 1, section 1 has no \"seconds\"."_s},
        {R"([{"id":"0b5d2b7e-5c8a-4f55-9c0e-7d7a1a2b3c4d","title":"A","cues":[{)" + id +
             R"(,"title":"t","seconds":1,"script":""}]},{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"B","cues":[]}])",
         u"The library contains duplicate script identifiers."_s},
        // Validation's own words, with the script's place, as the decoder names it.
        {R"([{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"D","cues":[]}])",
         u"Script 1: use between 1 and 1,000 sections."_s},
        {"[" + valid + R"(,{"id":"0B5D2B7E-5C8A-4F55-9C0E-7D7A1A2B3C4D","title":"D","cues":[{)" + id +
             R"(,"title":" ","seconds":1,"script":""}]}])",
         u"Script 2, section 1: enter a title."_s},
        {std::nullopt,
         u"\u201c%1\u201d is a folder, not the library file: move or rename the folder so that the "
         u"library can be kept there."_s},
    };
    for (const auto& c : cases) {
        TestLibrary library;
        if (c.bytes)
            library.writeBytes(*c.bytes);
        else
            ASSERT_TRUE(QDir().mkpath(library.path()));
        // Just the folder case has a %1 in its message; the path is not known until the
        // TestLibrary above exists.
        const QString expected = c.bytes ? c.message : c.message.arg(library.path());
        LibraryStorage storage(library.path());
        EXPECT_EQ(messageOf(await(storage.load())).toStdString(), expected.toStdString())
            << c.bytes.value_or("(a folder)").constData();
        if (c.bytes) {
            EXPECT_EQ(library.readBytes(), *c.bytes);
            EXPECT_EQ(library.files(), QStringList{u"scripts.json"_s});
        } else {
            // Recovery cannot set a folder aside: it says what to do instead, every time.
            EXPECT_EQ(messageOf(await(storage.recover())), expected);
            EXPECT_TRUE(QFileInfo(library.path()).isDir());
            // The folder itself is not listed by files(), so an empty list means that recover()
            // left no backup or temporary file.
            EXPECT_EQ(library.files(), QStringList{});
        }
    }
}

TEST(LibraryStorage, SomethingOtherThanAFileIsNotRead) {
    TestLibrary fifo;
    // mkfifo() makes just the last name of a path, so the folder has to exist first.
    QDir().mkpath(QFileInfo(fifo.path()).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo.path()).constData(), 0600), 0);
    LibraryStorage fifoStorage(fifo.path()); // opening a FIFO would block the worker forever
    EXPECT_EQ(messageOf(await(fifoStorage.load())),
              u"Could not read \u201c"_s + fifo.path() + u"\u201d: it is not a regular file."_s);
}

TEST(LibraryStorage, AnErrorWhileLookingIsNoFirstRun) {
    // A folder that links to itself makes every look-up inside it fail, even for root. Taking that for
    // "no library yet" would hand out the example, and the next save would replace the real file.
    TestLibrary library;
    const QString folder = QFileInfo(library.path()).absolutePath();
    // The link's target is its own name, so resolving a path through it fails with ELOOP. A file
    // that is merely missing gives ENOENT, and just that may count as a first run.
    ASSERT_TRUE(QFile::link(folder, folder));
    LibraryStorage storage(library.path());
    const auto loaded = await(storage.load());
    ASSERT_FALSE(loaded.has_value());
    EXPECT_TRUE(
        loaded.error().message.startsWith(u"Could not read \u201c"_s + library.path() + u"\u201d: "_s))
        << loaded.error().message.toStdString();
}

TEST(LibraryStorage, InvalidScriptWritesNothingAndCreatesNoFolder) {
    TestLibrary library;
    LibraryStorage storage(library.path());
    // The faulty script stands between two good ones, and 0 is just below the permitted range. The
    // message counts places from 1: cues[1] of the second script is "Script 2, section 2".
    Recording invalid = makeRecording(2);
    invalid.cues[1].seconds = 0;
    EXPECT_EQ(messageOf(await(storage.write({makeRecording(1), invalid, makeRecording(1)}))),
              u"Script 2, section 2: use 1\u20133,600 seconds."_s);
    // Holds only if the list is validated before the folder is made.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(library.path()).absolutePath()));
}

TEST(LibraryStorage, CreatesMissingFoldersAndReportsOnesThatCannotBe) {
    TestLibrary library;
    const QString deep = library.folder() + u"/a/b/c/scripts.json"_s;
    LibraryStorage storage(deep);
    EXPECT_EQ(messageOf(await(storage.write({makeRecording(1)}))), QString());
    EXPECT_TRUE(QFileInfo(deep).isFile());

    // A regular file where a folder should be fails even for root.
    QFile blocker(library.folder() + u"/blocked"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = library.folder() + u"/blocked/Pacewell/scripts.json"_s;
    LibraryStorage blockedStorage(blocked);
    const QString message = messageOf(await(blockedStorage.write({makeRecording(1)})));
    // The message names the file that blocks the path, not the Pacewell folder that is missing
    // below it.
    EXPECT_EQ(message, u"\u201c"_s + library.folder() +
                           u"/blocked\u201d is a file, not a folder: move or rename it so that the library "
                           u"can be kept there."_s);
}

TEST(LibraryStorage, FailedReplaceKeepsTheOldFileAndSaysWhy) {
    TestLibrary library;
    {
        // No worker thread may be running when the test forks.
        LibraryStorage setup(library.path());
        // fork() copies just the calling thread, so a lock held by a worker would stay locked in
        // the child. The end of this block destroys setup first.
        ASSERT_EQ(messageOf(await(setup.write({makeRecording(2)}))), QString());
    }
    const QByteArray old = library.readBytes();
    const QString folder = QFileInfo(library.path()).absolutePath();

    // Root may write into a read-only folder, so the child drops its privileges first.
    ::chmod(QFile::encodeName(library.folder()).constData(), 0755);
    // Exit statuses: 0 for the expected error, 1 for a write that succeeded, 2 for an error with
    // other words, 3 when privileges could not be dropped. As root, folder and file are handed to
    // the new user first, because changing a mode takes ownership.
    const int status = runInChild([&] {
        ::chown(QFile::encodeName(folder).constData(), 65534, 65534);
        ::chown(QFile::encodeName(library.path()).constData(), 65534, 65534);
        // The group goes first: once the user id is dropped, the process may no longer change its
        // group.
        if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return 3;
        ::chmod(QFile::encodeName(folder).constData(), 0555);
        // Mode 0555 on the folder forbids making or renaming files in it, which is what a replace
        // needs; the file's own mode is left alone.
        LibraryStorage storage(library.path());
        auto future = storage.write({makeRecording(5)});
        future.waitForFinished();
        const Result<void> result = future.result();
        if (result)
            return 1;
        // The missing first letter lets the test match both "Permission" and "permission".
        return result.error().message.startsWith(u"Could not write \u201c"_s + library.path() +
                                                 u"\u201d: "_s) &&
                       result.error().message.contains(u"ermission"_s)
                   ? 0
                   : 2;
    });
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(library.readBytes(), old);
    EXPECT_EQ(library.files(), QStringList{u"scripts.json"_s});
}

TEST(LibraryStorage, ShortWriteOnAFullDiskKeepsTheOldFile) {
    TestLibrary library;
    {
        LibraryStorage setup(library.path());
        ASSERT_EQ(messageOf(await(setup.write({makeRecording(1)}))), QString());
    }
    const QByteArray old = library.readBytes();

    // A file-size limit makes write() stop short, as a full disk does.
    const int status = runInChild([&] {
        // By default SIGXFSZ ends the process at the limit. Ignored, it lets write() return a
        // short count or EFBIG, which the storage can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // In bytes, for the soft and the hard limit. 500 sections carry identifiers of 36
        // characters each, 18,000 bytes before anything else, so the new file cannot fit into
        // 4,096.
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        LibraryStorage storage(library.path());
        auto future = storage.write({makeRecording(500)});
        future.waitForFinished();
        const Result<void> result = future.result();
        return !result && result.error().message.startsWith(u"Could not write \u201c"_s) ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(library.readBytes(), old);
    EXPECT_EQ(library.files(), QStringList{u"scripts.json"_s});
}

TEST(LibraryStorage, RecoverKeepsAnExactCopyAndStartsFresh) {
    TestLibrary library;
    // C3 28 is not valid UTF-8, since 28 cannot continue the sequence that C3 opens. Passing the
    // content through a QString would alter it, so the backup has to be made of raw bytes.
    const QByteArray broken = "[{\"id\": truncated \xc3\x28 \x00 bytes";
    library.writeBytes(broken);
    LibraryStorage storage(library.path());
    ASSERT_FALSE(await(storage.load()).has_value());

    const auto first = await(storage.recover());
    ASSERT_TRUE(first.has_value()) << first.error().message.toStdString();
    const QRegularExpression name(
        u"^scripts-unreadable-[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\.json$"_s);
    EXPECT_TRUE(name.match(QFileInfo(*first).fileName()).hasMatch()) << first->toStdString();
    EXPECT_EQ(QFileInfo(*first).absolutePath(), QFileInfo(library.path()).absolutePath());
    QFile backup(*first);
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), broken);
    EXPECT_EQ(await(storage.load()), QList<Recording>{Recording::example()});

    // recover() does not ask whether the library is readable: the fresh one is set aside too. That
    // leaves scripts.json and two backups, three files.
    const auto second = await(storage.recover());
    ASSERT_TRUE(second.has_value());
    EXPECT_NE(*first, *second);
    EXPECT_EQ(library.files().size(), 3);
}

namespace {

// Runs recover() in a child whose files may grow to `bytes` at most; true when it reported the failed write
// of the fresh library.
bool recoveryFailsToWriteUnder(const TestLibrary& library, rlim_t bytes) {
    // Needs a caller with no live LibraryStorage, because of the fork. The limit set in the child
    // leaves the parent untouched, so the caller can go on to check the files without it.
    return runInChild([&] {
               std::signal(SIGXFSZ, SIG_IGN);
               const rlimit limit{bytes, bytes};
               ::setrlimit(RLIMIT_FSIZE, &limit);
               LibraryStorage storage(library.path());
               auto future = storage.recover();
               future.waitForFinished();
               const Result<QString> result = future.result();
               // The path must be the library's own: an error that names another path, such as a
               // backup's, gives 1.
               return !result &&
                              result.error().message.startsWith(u"Could not write \u201c"_s + library.path())
                          ? 0
                          : 1;
           }) == 0;
}

} // namespace

TEST(LibraryStorage, RecoverThatCannotWriteTheFreshLibraryKeepsBoth) {
    TestLibrary library;
    const QByteArray broken = "{ not a library";
    library.writeBytes(broken);
    // The backup fits under the size limit, the fresh library does not.
    EXPECT_TRUE(recoveryFailsToWriteUnder(library, 512));
    // The broken library is copied, not moved, so it still stands at its path when the fresh one
    // fails.
    EXPECT_EQ(library.readBytes(), broken);
    const QStringList files = library.files();
    ASSERT_EQ(files.size(), 2) << files.join(u' ').toStdString();
    const QString backupName = files.first() == u"scripts.json"_s ? files.last() : files.first();
    QFile backup(QFileInfo(library.path()).absoluteDir().filePath(backupName));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), broken);
}

TEST(LibraryStorage, RecoverWithoutALibraryFileChangesNothing) {
    TestLibrary library;
    library.writeBytes("not json");
    LibraryStorage storage(library.path());
    ASSERT_TRUE(QFile::remove(library.path())); // vanished in the meantime
    const QString message = messageOf(await(storage.recover()));
    // load() would take the missing file for a first run; recover() reports a read error and
    // writes no fresh library.
    EXPECT_TRUE(message.startsWith(u"Could not read \u201c"_s + library.path() + u"\u201d: "_s))
        << message.toStdString();
    EXPECT_EQ(library.files(), QStringList{});
}

TEST(LibraryStorage, RefusesALibraryOverTheSizeLimitWithoutReadingIt) {
    // The limit itself is still allowed: 268,435,456 bytes are read, 268,435,457 are not.
    constexpr qint64 limit = qint64(256) * 1024 * 1024;
    for (const qint64 size : {limit, limit + 1}) {
        TestLibrary library;
        library.writeBytes({});
        // Sparse: the size is there, the bytes (all zero) are not.
        ASSERT_TRUE(QFile(library.path()).resize(size));
        LibraryStorage storage(library.path());
        const QString message = messageOf(await(storage.load()));
        // An error at byte 0 shows that the file was read and parsed: its first byte is zero,
        // which cannot begin a JSON value.
        if (size == limit) {
            EXPECT_EQ(message,
                      u"The library is not valid JSON: unexpected character at line 1, column 1 (byte 0)."_s);
        } else {
            EXPECT_EQ(message,
                      u"The library file \u201c"_s + library.path() +
                          u"\u201d is larger than 256 MB, far larger than any library Pacewell writes, "
                          u"so it was not read."_s);
        }
        EXPECT_EQ(QFileInfo(library.path()).size(), size);
        EXPECT_EQ(library.files(), QStringList{u"scripts.json"_s});
    }
}

TEST(LibraryStorage, RecoverSetsAnOversizedLibraryAsideByRenamingIt) {
    TestLibrary library;
    // This byte stays in front of the zeros that resize() adds, and so identifies the file after
    // it has been renamed.
    library.writeBytes("[");
    const qint64 size = qint64(256) * 1024 * 1024 + 1;
    ASSERT_TRUE(QFile(library.path()).resize(size));
    LibraryStorage storage(library.path());
    const auto backup = await(storage.recover());
    ASSERT_TRUE(backup.has_value()) << backup.error().message.toStdString();
    QFile kept(*backup);
    EXPECT_EQ(kept.size(), size);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(1), "[");
    EXPECT_EQ(await(storage.load()), QList<Recording>{Recording::example()});
    EXPECT_EQ(library.files().size(), 2);
}

TEST(LibraryStorage, RecoverPutsAnOversizedLibraryBackWhenTheFreshOneCannotBeWritten) {
    TestLibrary library;
    library.writeBytes("[");
    const qint64 size = qint64(256) * 1024 * 1024 + 1;
    ASSERT_TRUE(QFile(library.path()).resize(size));
    // The rename needs no room; the fresh library does not fit under the size limit.
    EXPECT_TRUE(recoveryFailsToWriteUnder(library, 100));
    // The rename is undone here, leaving one file. A library small enough to be copied ends with
    // two instead, the original and its backup.
    EXPECT_EQ(QFileInfo(library.path()).size(), size);
    EXPECT_EQ(library.files(), QStringList{u"scripts.json"_s});
}

TEST(LibraryStorage, SaysWhyTheLibraryHasNowhereToBe) {
    TestLibrary library;
    const QString noFolder =
        u"This system names no folder for application data, so there is nowhere to keep the library."_s;
    const QString fileInTheWay = u"\u201c"_s + library.folder() +
                                 u"/Pacewell\u201d is a file, not a folder: move or rename it so that the "
                                 u"library can be kept there."_s;
    // Run from the temporary folder, so that a path taken as relative would show as a file there.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(library.folder()));
    QFile(library.folder() + u"/Pacewell"_s).open(QIODevice::WriteOnly);
    // In the last case the blocking file is two levels above the library, and the message still
    // names it.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {QString(), noFolder},
        {library.path(), fileInTheWay},
        {library.folder() + u"/Pacewell/deeper/scripts.json"_s, fileInTheWay},
    };
    for (const auto& c : cases) {
        LibraryStorage storage(c.path);
        EXPECT_EQ(messageOf(await(storage.load())), c.message) << c.path.toStdString();
        EXPECT_EQ(messageOf(await(storage.write({makeRecording(1)}))), c.message);
        EXPECT_EQ(messageOf(await(storage.recover())), c.message);
        // Hidden entries are listed too, so a stray temporary file or a scripts.json made relative
        // to the current folder would show.
        EXPECT_EQ(QDir(library.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{u"Pacewell"_s});
        EXPECT_TRUE(QFileInfo(library.folder() + u"/Pacewell"_s).isFile());
    }

    // The whole sentence the user reads.
    Store store(library.path(), false);
    awaitVoid(store.load());
    EXPECT_TRUE(store.needsRecovery());
    EXPECT_EQ(store.error(),
              u"Could not read saved scripts. Your original file has been kept. "_s + fileInTheWay);
    // The current folder belongs to the whole process, so later tests would otherwise run inside
    // this test's folder.
    QDir::setCurrent(previous);
}
