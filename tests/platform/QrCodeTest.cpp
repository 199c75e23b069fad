/*
 * Checks an encoded address first by the structure of its grid and image, then, where zbarimg is
 * installed, by having it read the saved picture back.
 */
#include "platform/QrCode.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The finder pattern in the 7 by 7 corner at (x, y): a dark ring, a light ring, a dark 3 by 3 core.
bool hasFinderAt(const QrCode& code, int x, int y) {
    for (int dy = 0; dy < 7; ++dy)
        for (int dx = 0; dx < 7; ++dx) {
            // Distance from the centre module: 3 is the outer ring, 2 the light one, 1 and 0 the
            // core. At dx 1, dy 3 it is 2, so light.
            const int ring = std::max(std::abs(dx - 3), std::abs(dy - 3));
            if (code.isDark(x + dx, y + dy) != (ring != 2))
                return false;
        }
    return true;
}

} // namespace

TEST(QrCode, EncodesAnAddressThatAScannerReadsBack) {
    const QByteArray address = "http://192.168.178.23:8757/hs4gsQGDgJYA1qTZOZU8Bw";
    const std::optional<QrCode> code = QrCode::encode(address);
    ASSERT_TRUE(code);
    // QR codes measure 21, 25, 29 and so on up to 177 modules a side.
    EXPECT_EQ((code->size() - 17) % 4, 0);
    EXPECT_TRUE(hasFinderAt(*code, 0, 0));
    EXPECT_TRUE(hasFinderAt(*code, code->size() - 7, 0));
    EXPECT_TRUE(hasFinderAt(*code, 0, code->size() - 7));
    const QImage image = code->image(4);
    // Four light modules on each side, at 4 pixels each, put the first module at pixel 16.
    EXPECT_EQ(image.width(), (code->size() + 8) * 4);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));   // the light border
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::black)); // the first module
    EXPECT_FALSE(QrCode::encode({}));
    // The largest QR code holds 2953 bytes.
    EXPECT_FALSE(QrCode::encode(QByteArray(8000, 'a')));

    const QString scanner = QStandardPaths::findExecutable(u"zbarimg"_s);
    if (scanner.isEmpty())
        GTEST_SKIP() << "zbarimg (Debian package zbar-tools) is not installed";
    QTemporaryDir folder;
    const QString file = folder.filePath(u"code.png"_s);
    ASSERT_TRUE(image.save(file));
    QProcess scan;
    scan.start(scanner, {u"--raw"_s, u"-q"_s, file});
    ASSERT_TRUE(scan.waitForFinished(20000));
    EXPECT_EQ(scan.readAllStandardOutput().trimmed(), address);
}
