#include "core/RecordingJson.h"
#include "tests/support/TestLibrary.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The program in a home of its own, with its viewer on at `port`.
struct Program {
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess process;

    explicit Program(quint16 port) {
        for (const QString& folder : {u"data/Pacewell"_s, u"config/Pacewell"_s, u"runtime"_s})
            QDir().mkpath(home.filePath(folder));
        QFile::setPermissions(home.filePath(u"runtime"_s),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile settings(home.filePath(u"config/Pacewell/Pacewell.conf"_s));
        settings.open(QIODevice::WriteOnly);
        settings.write("[viewer]\nenabled=true\nport=" + QByteArray::number(port) + "\n");
        settings.close();
        environment.insert(u"HOME"_s, home.path());
        environment.insert(u"XDG_DATA_HOME"_s, home.filePath(u"data"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, home.filePath(u"config"_s));
        environment.insert(u"XDG_RUNTIME_DIR"_s, home.filePath(u"runtime"_s));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    ~Program() {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(5000);
    }
    QString library() const { return home.filePath(u"data/Pacewell/scripts.json"_s); }
    QByteArray secret() const {
        QFile file(home.filePath(u"config/Pacewell/viewer-secret"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }
    // `pacewell --status`, as a desktop shortcut runs it while the flood goes on: its exit status, or -1
    // when it did not answer in time.
    int status(QString* line) const {
        QProcess remote;
        remote.setProcessEnvironment(environment);
        remote.start(QStringLiteral(PACEWELL_EXECUTABLE), {u"--status"_s});
        QElapsedTimer waited;
        waited.start();
        while (remote.state() != QProcess::NotRunning && waited.elapsed() < 10000)
            QTest::qWait(20);
        if (remote.state() != QProcess::NotRunning) {
            remote.kill();
            remote.waitForFinished();
            return -1;
        }
        *line = QString::fromUtf8(remote.readAllStandardOutput()).trimmed();
        return remote.exitCode();
    }
};

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// One client of the flood: it connects, sends what it is given in pieces, and keeps the connection open
// until the server ends it or the flood is over.
QByteArray garbage(int index, const QByteArray& secret) {
    QByteArray noise(4096, '\0');
    QRandomGenerator generator{quint32(index)};
    for (char& byte : noise)
        byte = char(generator.bounded(256));
    const QByteArray upgrade =
        " HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
    switch (index % 10) {
    case 0:
        return {}; // silent
    case 1:
        return noise;
    case 2:
        return "GET /" + QByteArray(100000, 'a');
    case 3:
        return "GET /" + secret + " HTTP/1.1\r\nHost: x\r\n"; // never ends
    case 4:
        return "GET /" + secret + " HTTP/1.1\r\n" + QByteArray(20000, 'h') + "\r\n\r\n";
    case 5:
        return "POST /" + secret + " HTTP/1.1\r\nContent-Length: 100000000\r\n\r\n" + noise;
    case 6:
        return "GET /nothing/" + QByteArray::number(index) + upgrade;
    case 7:
        return "GET /" + secret + "/live" + upgrade + noise; // a viewer, then garbage frames
    case 8:
        return "GET /" + secret + " HTTP/1.1\r\nHost: x\r\n\r\n";
    default:
        return QByteArray(50000, '\r');
    }
}

} // namespace

// Two hundred clients at once sending garbage, oversized and unfinished requests: the window keeps
// answering, the library stays as it was, and the page is served again afterwards.
TEST(ViewerFlood, LeavesTheWindowAnsweringAndTheLibraryUntouched) {
    const quint16 port = freePort();
    Program program(port);
    const Recording script = makeRecording(3, 60, u"Flood"_s);
    const QByteArray library = RecordingJson::encodeList({script});
    QFile file(program.library());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(library);
    file.close();
    program.process.start(QStringLiteral(PACEWELL_EXECUTABLE));
    ASSERT_TRUE(program.process.waitForStarted(10000));
    QString line;
    // Up, with its library read and its page served.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return program.status(&line) == 0 && line.startsWith(u"Ready, section 1 of 3"_s) &&
                   !program.secret().isEmpty();
        },
        20000))
        << line.toStdString();
    const QByteArray secret = program.secret();

    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 200; ++i) {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, port);
        const QByteArray bytes = garbage(i, secret);
        QObject::connect(client.get(), &QTcpSocket::connected, client.get(),
                         [socket = client.get(), bytes] { socket->write(bytes); });
        QObject::connect(client.get(), &QTcpSocket::readyRead, client.get(),
                         [socket = client.get()] { socket->readAll(); });
        clients.push_back(std::move(client));
    }
    // Meanwhile the window answers the command line.
    EXPECT_EQ(program.status(&line), 0);
    EXPECT_TRUE(line.startsWith(u"Ready, section 1 of 3"_s)) << line.toStdString();
    // The flood ends by itself: the server closes every connection that is not a viewer by its request's
    // deadline (5 s); what stays open are at most eight viewers, dropped once silent for long enough.
    const auto open = [&] {
        return std::count_if(clients.cbegin(), clients.cend(), [](const auto& client) {
            return client->state() == QAbstractSocket::ConnectedState;
        });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return open() <= 8; }, 15000)) << "still open: " << open();
    clients.clear();

    EXPECT_EQ(program.status(&line), 0);
    QTcpSocket page;
    page.connectToHost(QHostAddress::LocalHost, port);
    ASSERT_TRUE(page.waitForConnected(5000));
    page.write("GET /" + secret + " HTTP/1.1\r\nHost: x\r\n\r\n");
    QByteArray answer;
    (void)QTest::qWaitFor(
        [&] {
            answer += page.readAll();
            return answer.contains("</html>");
        },
        5000);
    EXPECT_TRUE(answer.startsWith("HTTP/1.1 200 OK")) << answer.left(40).toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), library);
    EXPECT_EQ(QDir(QFileInfo(program.library()).absolutePath()).entryList(QDir::Files),
              QStringList{u"scripts.json"_s});
}
