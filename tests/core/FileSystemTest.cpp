#include "core/FileSystem.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(FileSystem, CleanUpRemovesTheTemporariesKilledWritersLeftAndNothingAPersonNamed) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString library = folder.filePath(u"scripts.json"_s);
    const QString takes = folder.filePath(u"takes.jsonl"_s);
    writeTestFile(library, "[]");
    writeTestFile(takes, "{}\n");
    // Copies and notes a person may keep beside the library, some in the form of other programs'
    // temporary files, some close to Pacewell's own.
    const QStringList userFiles = {
        u"scripts.json.backup"_s,
        u"scripts.json.before"_s,
        u"scripts.json.golden"_s,
        u"scripts.json.pretty"_s,
        u"scripts.json.BACKUP"_s,
        u"scripts.json.AbCdEf"_s,
        u"scripts.json.zzzzzz"_s,
        u"takes.jsonl.eufJQE"_s,
        u"scripts.json.tmp"_s,
        u"scripts.json~"_s,
        u".scripts.json.swp"_s,
        u"scripts-unreadable-3F2504E0-4F89-11D3-9A0C-0305E82C3301.json"_s,
        u".scripts.json.lock"_s,
        u".~pacewell-notes.txt"_s,
        u".~pacewell-AbCdEfGhIjK.tmp"_s,   // one letter short
        u".~pacewell-AbCdEfGhIjKlM.tmp"_s, // one letter over
        u".~pacewell-AbCdEf-hIjKl.tmp"_s,
        u".~pacewell-AbCdEfGhIjKl.tmp.keep"_s,
        u".~pacewell-AbCdEfGhIjKl.TMP"_s,
        u".~Pacewell-AbCdEfGhIjKl.tmp"_s,
        u"~pacewell-AbCdEfGhIjKl.tmp"_s,
        u"x.~pacewell-AbCdEfGhIjKl.tmp"_s,
    };
    for (const QString& name : userFiles)
        writeTestFile(folder.filePath(name), name.toUtf8());
    // Of Pacewell's form, but no regular file of this user: a folder, and a link to a file of the user's.
    ASSERT_TRUE(folder.mkdir(u".~pacewell-QwErTyUiOpAs.tmp"_s));
    ASSERT_TRUE(QFile::link(folder.filePath(u"scripts.json.backup"_s),
                            folder.filePath(u".~pacewell-LnKlNkLnKlNk.tmp"_s)));
    QStringList kept = userFiles;
    kept << u"scripts.json"_s << u"takes.jsonl"_s << u".~pacewell-QwErTyUiOpAs.tmp"_s
         << u".~pacewell-LnKlNkLnKlNk.tmp"_s;
    // As root, one of Pacewell's form that another user made.
    if (::geteuid() == 0) {
        const QString foreign = folder.filePath(u".~pacewell-OtherUser1234.tmp"_s);
        writeTestFile(foreign, "another user's");
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 4242, 4242), 0);
        kept << u".~pacewell-OtherUser1234.tmp"_s;
    }

    killDuringReplace(library);
    killDuringReplace(takes);
    const QStringList before = entries(dir.path());
    ASSERT_EQ(before.size(), kept.size() + 2) << before.join(u' ').toStdString();
    for (const QString& name : before)
        if (!kept.contains(name)) {
            EXPECT_TRUE(FileSystem::isTemporaryName(name)) << name.toStdString();
        }
    for (const QString& name : userFiles)
        EXPECT_FALSE(FileSystem::isTemporaryName(name)) << name.toStdString();

    FileSystem::removeTemporaries(dir.path());
    QStringList after = entries(dir.path());
    after.sort();
    kept.sort();
    EXPECT_EQ(after, kept);
    for (const QString& name : userFiles)
        EXPECT_EQ(readTestFile(folder.filePath(name)), name.toUtf8()) << name.toStdString();
    EXPECT_EQ(readTestFile(library), "[]");
    EXPECT_EQ(readTestFile(takes), "{}\n");
}

TEST(FileSystem, ReplaceKeepsTheFilesPermissionsAndLinksAndLeavesNothingBehind) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // A private file stays private; a new one gets the usual permissions for new files.
    const QString secret = folder.filePath(u"secret.json"_s);
    writeTestFile(secret, "old");
    ASSERT_TRUE(QFile::setPermissions(secret, QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(FileSystem::replace(secret, "new").has_value());
    EXPECT_EQ(readTestFile(secret), "new");
    EXPECT_EQ(QFileInfo(secret).permissions() & 0x0fff, QFile::ReadUser | QFile::WriteUser);

    const QString fresh = folder.filePath(u"fresh.md"_s);
    ASSERT_TRUE(FileSystem::replace(fresh, "text").has_value());
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(fresh).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);

    // A link stays a link, and the file it names is the one replaced.
    QTemporaryDir elsewhere;
    const QString target = QDir(elsewhere.path()).filePath(u"real.json"_s);
    writeTestFile(target, "old");
    const QString link = folder.filePath(u"linked.json"_s);
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(FileSystem::replace(link, "new").has_value());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readTestFile(target), "new");

    QStringList names = entries(dir.path()) + entries(elsewhere.path());
    names.sort();
    EXPECT_EQ(names, (QStringList{u"fresh.md"_s, u"linked.json"_s, u"real.json"_s, u"secret.json"_s}));
}

// A new file never takes the place of anything, a link or a broken link included, and leaves no temporary
// file either way; a finished temporary takes a name the same way.
TEST(FileSystem, CreateAndSettleNeverReplaceAnything) {
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString taken = folder.filePath(u"cut.mlt"_s);
    writeTestFile(taken, "mine");
    const QString dangling = folder.filePath(u"gone.edl"_s);
    ASSERT_TRUE(QFile::link(folder.filePath(u"nowhere"_s), dangling));
    for (const QString& path : {taken, dangling})
        EXPECT_EQ(FileSystem::create(path, "new"), false) << path.toStdString();
    EXPECT_EQ(readTestFile(taken), "mine");
    const QString fresh = folder.filePath(u"Über \u201ecut\u201c 2.edl"_s);
    EXPECT_EQ(FileSystem::create(fresh, "new"), true);
    EXPECT_EQ(readTestFile(fresh), "new");

    const QString temporary = FileSystem::temporaryBeside(taken);
    EXPECT_TRUE(FileSystem::isTemporaryName(QFileInfo(temporary).fileName()));
    EXPECT_EQ(QFileInfo(temporary).absolutePath(), QFileInfo(taken).absolutePath());
    writeTestFile(temporary, "rendered");
    EXPECT_EQ(FileSystem::settle(temporary, taken), false);
    EXPECT_EQ(readTestFile(taken), "mine");
    EXPECT_EQ(readTestFile(temporary), "rendered") << "kept for another name";
    EXPECT_EQ(FileSystem::settle(temporary, folder.filePath(u"cut.mkv"_s)), true);
    EXPECT_EQ(readTestFile(folder.filePath(u"cut.mkv"_s)), "rendered");

    QStringList names = entries(dir.path());
    names.sort();
    EXPECT_EQ(names, (QStringList{u"cut.mkv"_s, u"cut.mlt"_s, u"gone.edl"_s, u"Über „cut“ 2.edl"_s}));
    EXPECT_FALSE(FileSystem::create(folder.filePath(u"no folder/x.edl"_s), "x"));
}

// A limit is how much may be read, not how much is claimed: under an address-space cap smaller than the
// limit, a small file still reads, and a file over the limit is still refused.
TEST(FileSystem, ReadClaimsMemoryForTheFileNotForItsLimit) {
    QTemporaryDir dir;
    const QString small = QDir(dir.path()).filePath(u"scripts.json"_s);
    writeTestFile(small, "[]");
    const QString large = QDir(dir.path()).filePath(u"large.json"_s);
    writeTestFile(large, QByteArray(4096, ' '));
    const Error tooLarge{u"too large"_s};
    constexpr qint64 limit = qint64(1) << 40;
    EXPECT_EXIT(
        {
            rlimit cap{};
            getrlimit(RLIMIT_AS, &cap);
            cap.rlim_cur = rlim_t(4) << 30;
            setrlimit(RLIMIT_AS, &cap);
            const auto bytes = FileSystem::read(small, limit, tooLarge);
            std::exit(bytes && *bytes == "[]" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    const auto refused = FileSystem::read(large, 4095, tooLarge);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().message, u"too large"_s);
    EXPECT_EQ(FileSystem::read(large, 4096, tooLarge).value_or(QByteArray()).size(), 4096);
}
