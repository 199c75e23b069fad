/*
 * Checks how ScriptFormat::read treats files on disk: which names and encodings it accepts, where
 * the size limit lies, which title it falls back on and which message each refusal carries. Fixed
 * inputs come from the test data folder; the others are made in a temporary directory that the
 * fixture owns, so it is gone once the test ends. Most outcomes go through describe(), which turns
 * a script or an error into one text, so a single comparison covers both.
 */
#include "tests/core/ScriptFormatTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <future>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(PACEWELL_TEST_DATA "/") + name;
}

const std::string notUtf8 = "Save the Markdown file with UTF-8 encoding and try again.";
const std::string tooLarge = "This file is too large. Choose a Markdown script smaller than 2 MB.";

std::string couldNotRead(const QString& path, const std::string& reason) {
    return "Could not read \u201c" + QDir::toNativeSeparators(path).toStdString() + "\u201d: " + reason;
}

class ScriptFormatRead : public ::testing::Test {
protected:
    // Only builds the name and creates nothing, so a test can also ask for a file that is not
    // there.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        // A short write counts as a failure too. ADD_FAILURE does not stop the test, so the caller
        // still gets the name back.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            ADD_FAILURE() << "could not write " << name.toStdString();
        return file.fileName();
    }

private:
    QTemporaryDir m_dir;
};

// A valid one-section script padded with prose to exactly `size` bytes.
QByteArray scriptOfSize(qsizetype size) {
    QByteArray bytes = "| Section | Time | Script |\n| A | 0:00-0:10 | x |\n";
    const QByteArray line = QByteArray(99, 'x') + '\n';
    while (bytes.size() + line.size() <= size)
        bytes += line;
    bytes += QByteArray(size - bytes.size(), 'y');
    return bytes;
}

} // namespace

TEST_F(ScriptFormatRead, ReadsMarkdownFiles) {
    // `expected` is the whole script where reading succeeds and just the message where it fails.
    const struct {
        const char* file;
        std::string expected;
    } cases[] = {
        {"Demo take.md", "Title: Demo take\nIntro | 10 | Hello\n"},
        {"Capitals.MD", "Title: Capitals\nIntro | 10 | Hello\n"},
        {"bom-crlf.markdown", "Title: With BOM\nIntro | 10 | Hello\n"},
        {"crlf-gap.md", "Line 5: Sections must be continuous; this section should start at 0:10."},
        {"utf16.md", notUtf8},
        {"latin1.md", notUtf8},
        {"overlong.md", notUtf8},
        {"surrogate.md", notUtf8},
        {"truncated.md", notUtf8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describe(ScriptFormat::read(fixture(QString::fromUtf8(c.file)))), c.expected) << c.file;
}

TEST_F(ScriptFormatRead, ChecksTheExtensionBeforeTouchingTheFile) {
    // None of these files exists, so getting the message about the extension shows that the name
    // was judged first.
    for (const char* name : {"notes.txt", "README", "script.md.txt", "script.mdx"})
        EXPECT_EQ(describe(ScriptFormat::read(path(QString::fromUtf8(name)))),
                  "Choose a .md or .markdown file.")
            << name;
    EXPECT_EQ(describe(ScriptFormat::read(path(u"missing.md"_s))),
              couldNotRead(path(u"missing.md"_s), "No such file or directory."));
}

TEST_F(ScriptFormatRead, TakesTheFallbackTitleFromTheFileName) {
    const QByteArray bytes = "| Section | Time | Script |\n| A | 0:00-0:10 | x |\n";
    // Only the last suffix is dropped, and the table has no heading that could give a title
    // instead.
    EXPECT_EQ(ScriptFormat::read(write(u"Tour.v2.markdown"_s, bytes))->title, u"Tour.v2"_s);
    EXPECT_EQ(ScriptFormat::read(write(u"Caf\u00e9 \U0001F3AC.md"_s, bytes))->title,
              u"Caf\u00e9 \U0001F3AC"_s);
}

TEST_F(ScriptFormatRead, AcceptsTwoMillionBytesAndNotOneMore) {
    // The limit is decimal: 2,000,000 bytes, not the 2,097,152 of two binary megabytes.
    const auto limit = ScriptFormat::read(write(u"limit.md"_s, scriptOfSize(2'000'000)));
    EXPECT_TRUE(limit.has_value()) << describe(limit);
    EXPECT_EQ(describe(ScriptFormat::read(write(u"over.md"_s, scriptOfSize(2'000'001)))), tooLarge);
}

#ifdef Q_OS_UNIX
TEST_F(ScriptFormatRead, RefusesWhatIsNotARegularFile) {
    const QString fifo = path(u"pipe.md"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = path(u"folder.md"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString device = path(u"device.md"_s);
    // /dev/zero never reaches an end, so a reader that followed the link and read on would not
    // finish.
    ASSERT_TRUE(QFile::link(u"/dev/zero"_s, device));
    // This path goes through a regular file as if it were a folder, so the system itself refuses
    // it.
    const QString inside = write(u"file.md"_s, "# T\n") + u"/inner.md"_s;

    // Opening a FIFO for reading blocks until a writer comes: if read() opens it, let a writer in
    // after a while so that the test fails instead of hanging.
    auto fromFifo = std::async(std::launch::async, [&] { return describe(ScriptFormat::read(fifo)); });
    if (fromFifo.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // Opening the write end releases the blocked reader, and closing it gives that reader an
        // end of file. With O_NONBLOCK the open fails instead of waiting when no reader is there.
        ADD_FAILURE() << "read() blocked on a FIFO";
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_EQ(fromFifo.get(), couldNotRead(fifo, "it is not a regular file."));
    EXPECT_EQ(describe(ScriptFormat::read(folder)), couldNotRead(folder, "it is not a regular file."));
    EXPECT_EQ(describe(ScriptFormat::read(device)), couldNotRead(device, "it is not a regular file."));
    EXPECT_EQ(describe(ScriptFormat::read(inside)), couldNotRead(inside, "Not a directory."));
}
#endif
