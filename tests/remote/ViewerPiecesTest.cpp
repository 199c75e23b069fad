/*
 * Feeds the viewer's building blocks fixed input and checks what comes out, with no server or
 * window running. The request head and the choice of addresses are tested as plain functions over
 * tables of bytes and made-up interfaces. The secret's file tests each work in a temporary folder,
 * where a new ViewerSecret on the same path stands for a later start of the program.
 */
#include "remote/HttpRequestHead.h"
#include "remote/ViewerAddresses.h"
#include "remote/ViewerSecret.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

TEST(HttpRequestHead, ReadsStrictlyAndRefusesAsSoonAsTheBytesShowWhy) {
    using Status = HttpRequestHead::Status;
    struct Row {
        const char* name;
        QByteArray bytes;
        Status status;
    };
    // The longest request line is 1024 bytes without its CRLF: 5 for the method, blank and slash,
    // 1010 letters, and 9 for the blank and version. One more letter gives UriTooLong. The rows
    // still arriving show that a limit acts before the end of the head is seen. The NUL row passes
    // its length, 24, because a QByteArray made from a C string alone would stop at the NUL.
    const QList<Row> rows = {
        {"nothing yet", "", Status::Incomplete},
        {"half a request line", "GET /abc HT", Status::Incomplete},
        {"a request line, no end of head", "GET / HTTP/1.1\r\nHost: x\r\n", Status::Incomplete},
        {"complete", "GET /a?b=c HTTP/1.1\r\nHost: x\r\n\r\n", Status::Complete},
        {"complete without fields", "GET / HTTP/1.0\r\n\r\n", Status::Complete},
        {"a bad method is refused before the fields", "G(T / HTTP/1.1\r\n", Status::BadRequest},
        {"two spaces", "GET  / HTTP/1.1\r\n\r\n", Status::BadRequest},
        {"an absolute target", "GET http://x/ HTTP/1.1\r\n\r\n", Status::BadRequest},
        {"a control character in the target", "GET /a\x01 HTTP/1.1\r\n\r\n", Status::BadRequest},
        {"an unknown version", "GET / HTTP/3\r\n\r\n", Status::BadRequest},
        {"a blank before the colon", "GET / HTTP/1.1\r\nHost : x\r\n\r\n", Status::BadRequest},
        {"a field without a colon", "GET / HTTP/1.1\r\nHost\r\n\r\n", Status::BadRequest},
        {"a NUL in a value", QByteArray("GET / HTTP/1.1\r\nA: \0\r\n\r\n", 24), Status::BadRequest},
        {"a bare LF in a field", "GET / HTTP/1.1\r\nA: b\nC: d\r\n\r\n", Status::BadRequest},
        {"a request line of the longest length", "GET /" + QByteArray(1010, 'a') + " HTTP/1.1\r\n\r\n",
         Status::Complete},
        {"a request line one too long", "GET /" + QByteArray(1011, 'a') + " HTTP/1.1\r\n\r\n",
         Status::UriTooLong},
        {"a long line still arriving", "GET /" + QByteArray(1100, 'a'), Status::UriTooLong},
        {"fields past the limit, still arriving", "GET / HTTP/1.1\r\nA: " + QByteArray(8200, 'a'),
         Status::FieldsTooLarge},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HttpRequestHead::read(row.bytes).status, row.status);
    }

    const QByteArray request = "GET /page?x=1 HTTP/1.1\r\nHOST:  example:80 \r\nUpgrade: WebSocket\r\n"
                               "Connection: keep-alive, Upgrade\r\n\r\n";
    // What follows the blank line is not part of the head, so size must stop short of the extra
    // bytes.
    const HttpRequestHead head = HttpRequestHead::read(QByteArray(request + "extra"));
    ASSERT_EQ(head.status, HttpRequestHead::Status::Complete);
    EXPECT_EQ(head.size, request.size());
    EXPECT_EQ(head.method, "GET");
    EXPECT_EQ(head.path, "/page");
    EXPECT_EQ(head.field("host"), "example:80");
    EXPECT_TRUE(head.upgradesToWebSocket());
    // An Upgrade field counts only when a Connection field lists it too.
    EXPECT_FALSE(HttpRequestHead::read("GET / HTTP/1.1\r\nUpgrade: websocket\r\n\r\n").upgradesToWebSocket());
}

TEST(ViewerSecret, IsKeptForTheUserAloneAndRenewedOnlyWhenAsked) {
    QTemporaryDir folder;
    const QString path = folder.filePath(u"config/Pacewell/viewer-secret"_s);
    // The folders on this path don't exist yet, so keeping the secret includes creating them.
    ViewerSecret first(path);
    const QByteArray secret = first.value();
    // Sixteen bytes are 128 bits, which at 6 bits a character take 22 characters of unpadded
    // base64url.
    EXPECT_EQ(secret.size(), 22);
    EXPECT_EQ(QByteArray::fromBase64(secret, QByteArray::Base64UrlEncoding).size(), 16);
    EXPECT_TRUE(first.isKept());
    struct stat status {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    EXPECT_EQ(ViewerSecret(path).value(), secret);
    first.renew();
    EXPECT_NE(first.value(), secret);
    // Renewing has to replace the file too, or the next start would bring the old secret back.
    EXPECT_EQ(ViewerSecret(path).value(), first.value());
    EXPECT_NE(ViewerSecret::generate(), ViewerSecret::generate());

    // Whatever else is found there is replaced by a new secret.
    for (const QByteArray& found : {"short"_ba, "!!!!!!!!!!!!!!!!!!!!!!"_ba, QByteArray(5000, 'a')}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(found);
        file.close();
        const QByteArray replaced = ViewerSecret(path).value();
        EXPECT_EQ(replaced.size(), 22);
        // The 5000 letters begin with 22 valid characters, so this catches a long file being
        // merely cut to size.
        EXPECT_NE(replaced, found.left(22));
    }
}

TEST(ViewerSecret, WithNowhereToKeepItTheSecretLastsForThisRun) {
    QTemporaryDir folder;
    // A regular file where the folder should be: not writable even as root.
    QFile blocker(folder.filePath(u"Pacewell"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ViewerSecret secret(folder.filePath(u"Pacewell/viewer-secret"_s));
    EXPECT_EQ(secret.value().size(), 22);
    EXPECT_FALSE(secret.isKept());
    EXPECT_EQ(secret.value(), secret.value());
}

TEST(ViewerSecret, MatchesOnlyItselfWhateverTheCandidate) {
    const QByteArray secret = "abcdefghijklmnopqrstuv";
    EXPECT_TRUE(ViewerSecret::matches(secret, secret));
    // Empty, one character short, one too many, then wrong in the first or the last character
    // alone.
    for (const QByteArray& candidate : {""_ba, "abcdefghijklmnopqrstu"_ba, "abcdefghijklmnopqrstuvw"_ba,
                                        "bbcdefghijklmnopqrstuv"_ba, "abcdefghijklmnopqrstuw"_ba})
        EXPECT_FALSE(ViewerSecret::matches(secret, candidate)) << candidate.toStdString();
    // Two empty values are equal and still must not match.
    EXPECT_FALSE(ViewerSecret::matches({}, {}));
}

TEST(ViewerAddresses, OffersTheReachableAddressesBestFirst) {
    using Type = QNetworkInterface::InterfaceType;
    const auto at = [](Type type, bool up, const char* address) {
        return ViewerAddresses::Candidate{type, up, QHostAddress(QString::fromLatin1(address))};
    };
    const QList<QHostAddress> chosen = ViewerAddresses::choose({
        at(QNetworkInterface::Loopback, true, "127.0.0.1"),
        at(QNetworkInterface::Loopback, true, "::1"),
        at(Type::Ethernet, true, "10.0.0.7"),
        at(Type::Ethernet, true, "fe80::1"),
        at(Type::Ethernet, true, "2001:db8::7"),
        at(Type::Virtual, true, "172.17.0.1"),
        at(Type::Wifi, false, "192.168.1.9"),
        at(Type::Wifi, true, "192.168.1.20"),
        at(Type::Wifi, true, "169.254.3.3"),
        at(Type::Ethernet, true, "10.0.0.7"),
    });
    EXPECT_EQ(chosen, (QList<QHostAddress>{QHostAddress(u"192.168.1.20"_s), QHostAddress(u"10.0.0.7"_s),
                                           QHostAddress(u"172.17.0.1"_s), QHostAddress(u"2001:db8::7"_s)}));
    EXPECT_TRUE(ViewerAddresses::choose({at(QNetworkInterface::Loopback, true, "127.0.0.1")}).isEmpty());
}
