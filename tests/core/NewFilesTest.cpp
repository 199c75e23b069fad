#include "core/NewFiles.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

// Files that belong together share one name that none of them has yet, a file to be written later
// included; what was there stays as it was.
TEST(NewFiles, ASetTakesTheFirstNameFreeForAllOfIt) {
    QTemporaryDir dir;
    const QString stem = QDir(dir.path()).filePath(u"take rough cut"_s);
    writeTestFile(stem + u".edl"_s, "someone's");
    writeTestFile(stem + u" 2.mkv"_s, "an earlier render");
    const QList<NewFiles::File> files = {
        {u".mlt"_s, "project"}, {u".edl"_s, "list"}, {u".mkv"_s, std::nullopt}};
    const auto written = NewFiles::beside(stem, files, Error{u"all taken"_s});
    ASSERT_TRUE(written) << qPrintable(written.error().message);
    EXPECT_EQ(written->stem, stem + u" 3"_s);
    EXPECT_EQ(written->paths, (QStringList{stem + u" 3.mlt"_s, stem + u" 3.edl"_s, stem + u" 3.mkv"_s}));
    EXPECT_EQ(readTestFile(stem + u" 3.mlt"_s), "project");
    EXPECT_EQ(readTestFile(stem + u".edl"_s), "someone's");
    EXPECT_FALSE(QFile::exists(stem + u" 3.mkv"_s)) << "only kept free";
    EXPECT_FALSE(QFile::exists(stem + u".mlt"_s));

    const auto failed =
        NewFiles::beside(QDir(dir.path()).filePath(u"missing/x"_s), files, Error{u"all taken"_s});
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().message.contains(u"missing/x.mlt"_s)) << qPrintable(failed.error().message);
}

// A finished file settles under the first free name and never over one that is there.
TEST(NewFiles, AFinishedFileTakesTheFirstFreeName) {
    QTemporaryDir dir;
    const QString stem = QDir(dir.path()).filePath(u"cut"_s);
    writeTestFile(stem + u".mkv"_s, "mine");
    const QString temporary = QDir(dir.path()).filePath(u".~pacewell-AAAAAAAAAAAA.tmp"_s);
    writeTestFile(temporary, "rendered");
    const auto placed = NewFiles::settle(temporary, stem, u".mkv"_s, Error{u"all taken"_s});
    ASSERT_TRUE(placed) << qPrintable(placed.error().message);
    EXPECT_EQ(*placed, stem + u" 2.mkv"_s);
    EXPECT_EQ(readTestFile(stem + u".mkv"_s), "mine");
    EXPECT_EQ(readTestFile(*placed), "rendered");
    EXPECT_FALSE(QFile::exists(temporary));
}
