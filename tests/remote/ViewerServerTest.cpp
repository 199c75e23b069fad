/*
 * Runs the viewer's service on a loopback port and talks to it as outside clients do. Plain
 * requests go through exchange(), which reads until the server closes; pages are ViewerClient
 * WebSockets, and raw sockets play the clients that misbehave. Each test builds its own
 * ViewerFixture, whose short limits let deadlines pass within a second or so. The server has its
 * own thread, so effects are awaited with the event loop running rather than checked at once.
 */
#include "remote/ViewerMessages.h"
#include "tests/remote/ViewerFixture.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A complete WebSocket handshake written by hand. Sent through exchange() it shows the HTTP status
// of a refusal, and from a bare QTcpSocket it makes a viewer that doesn't answer pings.
QByteArray upgradeTo(const QByteArray& path) {
    return "GET " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

// Gives the script nonce of a Content-Security-Policy value, or nothing when there is none, which
// the length check in the page's test then catches.
QByteArray nonceOf(const QByteArray& policy) {
    const QRegularExpressionMatch found =
        QRegularExpression(u"script-src 'nonce-([A-Za-z0-9+/=]+)'"_s).match(QString::fromLatin1(policy));
    return found.captured(1).toLatin1();
}

} // namespace

TEST(ViewerServer, AnswersEachRequestAsATableSays) {
    ViewerFixture f;
    const QByteArray secret = f.secret();
    ASSERT_EQ(secret.size(), 22); // 128 bits
    // Differs from the secret in one character and keeps its length and alphabet, so that only the
    // comparison itself can refuse it.
    QByteArray wrong = secret;
    wrong[5] = wrong[5] == 'A' ? 'B' : 'A';
    // Sixty fields of 14 or 15 bytes come to 890 bytes, far less than the oversized row sends, so
    // it is their number that gets them refused.
    QByteArray manyFields = "GET /" + secret + " HTTP/1.1\r\n";
    for (int i = 0; i < 60; ++i)
        manyFields += "X-Field-" + QByteArray::number(i) + ": 1\r\n";
    struct Row {
        const char* name;
        QByteArray request;
        QByteArray status;
    };
    // The path is judged before the method: DELETE on an unknown path is 404, and 405 goes only to
    // requests that hold the secret. In the same way the channel answers 400 for a missing upgrade
    // only when the secret is right. The garbage row gives its length, 13, since its bytes include
    // NULs.
    const QList<Row> rows = {
        {"the page with the secret", f.get("/" + secret), "HTTP/1.1 200 OK"},
        {"a query is ignored", f.get("/" + secret + "?from=camera"), "HTTP/1.1 200 OK"},
        {"no secret", f.get("/"), "HTTP/1.1 404 Not Found"},
        {"a wrong secret", f.get("/" + wrong), "HTTP/1.1 404 Not Found"},
        {"the secret cut short", f.get("/" + secret.left(21)), "HTTP/1.1 404 Not Found"},
        {"the secret and more", f.get("/" + secret + "x"), "HTTP/1.1 404 Not Found"},
        {"a path beside the page", f.get("/" + secret + "/../favicon.ico"), "HTTP/1.1 404 Not Found"},
        {"another path", f.get("/favicon.ico"), "HTTP/1.1 404 Not Found"},
        {"the channel without an upgrade", f.get("/" + secret + "/live"), "HTTP/1.1 400 Bad Request"},
        {"the channel with a wrong secret", upgradeTo("/" + wrong + "/live"), "HTTP/1.1 404 Not Found"},
        {"POST to the page", "POST /" + secret + " HTTP/1.1\r\nContent-Length: 3\r\n\r\nabc",
         "HTTP/1.1 405 Method Not Allowed"},
        {"HEAD of the page", "HEAD /" + secret + " HTTP/1.1\r\n\r\n", "HTTP/1.1 405 Method Not Allowed"},
        {"DELETE elsewhere", "DELETE /x HTTP/1.1\r\n\r\n", "HTTP/1.1 404 Not Found"},
        {"an oversized request line", "GET /" + QByteArray(3000, 'a') + " HTTP/1.1\r\n\r\n",
         "HTTP/1.1 414 URI Too Long"},
        {"oversized fields", "GET /" + secret + " HTTP/1.1\r\nX-Pad: " + QByteArray(9000, 'p') + "\r\n\r\n",
         "HTTP/1.1 431 Request Header Fields Too Large"},
        {"too many fields", manyFields + "\r\n", "HTTP/1.1 431 Request Header Fields Too Large"},
        {"garbage", QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\r\n\r\n", 13),
         "HTTP/1.1 400 Bad Request"},
        {"lines ending in a bare LF", "GET /" + secret + " HTTP/1.1\nHost: x\n\n",
         "HTTP/1.1 400 Bad Request"},
        {"a folded field", "GET /" + secret + " HTTP/1.1\r\nHost: x\r\n  y\r\n\r\n",
         "HTTP/1.1 400 Bad Request"},
        {"HTTP/2 in the clear", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", "HTTP/1.1 400 Bad Request"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Exchange answer = exchange(f.port(), row.request);
        // The server ends the connection after its answer; exchange() depends on that to return
        // before its timeout.
        EXPECT_TRUE(answer.closed);
        EXPECT_EQ(answer.statusLine().toStdString(), row.status.toStdString());
        // Every answer, refusals included.
        EXPECT_EQ(answer.field("Cache-Control"), "no-store");
        EXPECT_EQ(answer.field("X-Content-Type-Options"), "nosniff");
        EXPECT_TRUE(answer.field("Content-Security-Policy").startsWith("default-src 'none'"));
        if (!row.status.contains("200")) {
            EXPECT_TRUE(answer.body().isEmpty()) << answer.body().left(80).toStdString();
        }
        // HTTP requires a 405 to list the permitted methods in Allow.
        if (row.status.contains("405")) {
            EXPECT_EQ(answer.field("Allow"), "GET");
        }
    }
}

TEST(ViewerServer, ThePageRunsOnlyItsOwnScriptAndStyleWithAFreshNonceEachTime) {
    ViewerFixture f;
    const Exchange first = exchange(f.port(), f.get("/" + f.secret()));
    const Exchange second = exchange(f.port(), f.get("/" + f.secret()));
    const QByteArray nonce = nonceOf(first.field("Content-Security-Policy"));
    // Sixteen bytes take at least 22 base64 characters. An empty result, from a policy without a
    // nonce, fails here as well.
    ASSERT_GE(nonce.size(), 22);
    EXPECT_NE(nonce, nonceOf(second.field("Content-Security-Policy")));
    EXPECT_TRUE(
        first.field("Content-Security-Policy").contains(QByteArray("style-src 'nonce-" + nonce + "'")));
    EXPECT_TRUE(first.field("Content-Security-Policy").contains("connect-src 'self' ws://127.0.0.1;"));
    const QByteArray body = first.body();
    // The body is all that came before the connection closed, so this compares the announced
    // length with the bytes really sent.
    EXPECT_EQ(first.field("Content-Length").toLongLong(), body.size());
    EXPECT_EQ(first.field("Content-Type"), "text/html; charset=utf-8");
    EXPECT_EQ(body.count(QByteArray("<script nonce=\"" + nonce + "\">")), 1);
    EXPECT_EQ(body.count(QByteArray("<style nonce=\"" + nonce + "\">")), 1);
    // No placeholder left, and nothing the page would fetch from elsewhere.
    EXPECT_FALSE(body.contains("{{"));
    // This is a plain text search over the whole page, so even a comment or a string in its script
    // that contains one of these fails the test.
    for (const char* fetched : {"src=", "http://", "https://", "@import", "url("})
        EXPECT_FALSE(body.contains(fetched)) << fetched;
    EXPECT_TRUE(body.contains("<html lang=\"en\">"));
}

TEST(ViewerServer, KeepsAtMostEightViewersAndLetsTheNextInWhenOneLeaves) {
    ViewerFixture f;
    std::vector<std::unique_ptr<ViewerClient>> viewers;
    for (int i = 0; i < 8; ++i) {
        viewers.push_back(std::make_unique<ViewerClient>());
        ASSERT_TRUE(viewers.back()->open(f.live())) << i;
        // The first state shows that this viewer was admitted, not merely that its handshake went
        // through.
        ASSERT_TRUE(viewers.back()->await(u"state"_s));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.service->status().viewers == 8; }, 5000));
    ViewerClient ninth;
    // The result is ignored because the handshake may succeed before the close arrives; what
    // counts is the close code and that no state was sent.
    ninth.open(f.live());
    ASSERT_TRUE(ninth.closed());
    EXPECT_EQ(ninth.closeCode, ViewerMessages::tooManyViewers);
    EXPECT_TRUE(ninth.ofType(u"state"_s).isEmpty());

    viewers.front()->socket.close();
    // Without this wait the tenth could arrive while the server still counts eight, and be turned
    // away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.service->status().viewers == 7; }, 5000));
    ViewerClient tenth;
    ASSERT_TRUE(tenth.open(f.live()));
    EXPECT_TRUE(tenth.await(u"state"_s));
}

TEST(ViewerServer, DropsSilentAndSlowClientsAndForgetsNoConnectionItClosed) {
    ViewerFixture f;
    // Connects and says nothing: closed at the head's deadline, unanswered.
    const Exchange silent = exchange(f.port(), {}, 3000);
    // The head's deadline is 400 ms here, well inside the 3 seconds that exchange() waits.
    EXPECT_TRUE(silent.closed);
    EXPECT_TRUE(silent.answer.isEmpty());
    // Starts a request and never ends it.
    const Exchange slow = exchange(f.port(), "GET /" + f.secret() + " HTTP/1.1\r\nHost: x\r\n", 3000);
    // The request lacks its final blank line, so its head stays incomplete until the deadline,
    // although the secret in it is right.
    EXPECT_TRUE(slow.closed);
    EXPECT_TRUE(slow.answer.isEmpty());

    // A viewer that finishes its handshake and then answers nothing, not even the server's pings.
    QTcpSocket mute;
    mute.connectToHost(QHostAddress::LocalHost, f.port());
    ASSERT_TRUE(mute.waitForConnected(3000));
    mute.write(upgradeTo("/" + f.secret() + "/live"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.service->status().viewers == 1; }, 3000));
    // Nothing on this socket replies to the pings sent each 150 ms, so the silence limit of 600 ms
    // ends it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mute.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.service->status().viewers == 0; }, 3000));

    // A page answers pings by itself and stays.
    ViewerClient page;
    ASSERT_TRUE(page.open(f.live()));
    // Twice the silence limit, with the event loop running so that QWebSocket can reply to the
    // pings.
    QTest::qWait(1200);
    EXPECT_EQ(page.socket.state(), QAbstractSocket::ConnectedState);

    // Well past the connection limit in all, one after another: every one of them was let go.
    for (int i = 0; i < 40; ++i)
        exchange(f.port(), "x\r\n");
    EXPECT_EQ(exchange(f.port(), f.get("/" + f.secret())).statusLine(), "HTTP/1.1 200 OK");
}

TEST(ViewerServer, AViewerThatStopsReadingIsDroppedOnceItFallsTooFarBehind) {
    ViewerServer::Limits limits = quickLimits();
    limits.silenceLimit = std::chrono::minutes(5); // it is not its silence that gets it dropped
    // At some 10 KB a state, about seven unsent ones go past this limit, once the system's own
    // socket buffers are full.
    limits.backlog = 64 * 1024;
    ViewerFixture f(limits);
    Recording wordy = makeRecording(2, 60, u"Wordy"_s);
    for (Cue& cue : wordy.cues)
        cue.script = QString(9000, u'w');
    ASSERT_TRUE(await(f.store->upsert(wordy)));
    QTcpSocket stalled;
    // With room for one byte, Qt stops taking data from the system, whose buffers then fill until
    // the server can't send any more. It has to be set before data arrives.
    stalled.setReadBufferSize(1);
    stalled.connectToHost(QHostAddress::LocalHost, f.port());
    ASSERT_TRUE(stalled.waitForConnected(3000));
    stalled.write(upgradeTo("/" + f.secret() + "/live"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.service->status().viewers == 1; }, 3000));
    ViewerClient reading;
    ASSERT_TRUE(reading.open(f.live()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.service->status().viewers == 2; }, 3000));
    // Each move between the two sections sends every viewer a state of some 10 KB; the page that reads
    // takes every few before more are sent, so that it never falls as far behind.
    constexpr int batch = 4;
    // The system's buffers swallow an unknown amount first, so the loop runs until a viewer is
    // gone. The bound of 3000 states, about 30 MB, ends the test if that doesn't happen.
    for (int sent = 0; sent < 3000 && f.service->status().viewers == 2; sent += batch) {
        const qsizetype before = reading.ofType(u"state"_s).size();
        for (int i = 0; i < batch; ++i) {
            // The targets run 1, 0, 1, 0, so each jump changes the section, also from one batch to
            // the next. That takes an even batch; with an odd one a batch would start on the
            // section already shown, and the wait for one state per jump could fail.
            f.store->jump((i + 1) % 2);
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(reading.await(u"state"_s, before + batch));
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.service->status().viewers == 1; }, 5000));
    EXPECT_EQ(reading.socket.state(), QAbstractSocket::ConnectedState);
}

TEST(ViewerServer, APageFloodingMessagesOrSendingTooMuchIsDropped) {
    ViewerFixture f;
    ViewerClient flooding;
    ASSERT_TRUE(flooding.open(f.live()));
    for (int i = 0; i < 100; ++i)
        flooding.send({{u"type"_s, u"ping"_s}, {u"id"_s, i}});
    EXPECT_TRUE(flooding.closed());
    // Being dropped is not enough: the server must also have stopped answering early, after 20
    // pings at the most.
    EXPECT_LE(flooding.ofType(u"pong"_s).size(), 20);

    ViewerClient large;
    ASSERT_TRUE(large.open(f.live()));
    // A valid ping but for its size: the padding alone makes it more than 8000 bytes.
    large.send({{u"type"_s, u"ping"_s}, {u"id"_s, 1}, {u"pad"_s, QString(8000, u'x')}});
    EXPECT_TRUE(large.closed());
    EXPECT_TRUE(large.ofType(u"pong"_s).isEmpty());
}

TEST(ViewerServer, AnswersPingsWithItsClockAndIgnoresWhatAPageMayNotSend) {
    ViewerFixture f;
    ViewerClient page;
    ASSERT_TRUE(page.open(f.live()));
    const double before = MonotonicClock::now();
    // In turn: no JSON, no object, a ping with no id, a negative one and a fractional one, an
    // unknown type and an unknown command. Not even the last gets an answer, while a known command
    // that is refused does.
    for (const QByteArray& text :
         {"not json"_ba, "[1]"_ba, "{\"type\":\"ping\"}"_ba, "{\"type\":\"ping\",\"id\":-1}"_ba,
          "{\"type\":\"ping\",\"id\":1.5}"_ba, "{\"type\":\"open\",\"id\":2}"_ba,
          "{\"type\":\"command\",\"id\":3,\"name\":\"restart\"}"_ba})
        page.socket.sendTextMessage(QString::fromUtf8(text));
    // Sent last on the same connection, so a reply to one of the messages above would have come
    // before this pong and would show in the counts below.
    page.send({{u"type"_s, u"ping"_s}, {u"id"_s, 7}});
    const std::optional<QJsonObject> pong = page.await(u"pong"_s);
    ASSERT_TRUE(pong);
    EXPECT_EQ(page.ofType(u"pong"_s).size(), 1);
    EXPECT_EQ(pong->value(u"id"_s).toInteger(), 7);
    // The fixture hands the service this same clock, so the time in the pong must lie between two
    // readings taken here.
    EXPECT_GE(pong->value(u"now"_s).toDouble(), before);
    EXPECT_LE(pong->value(u"now"_s).toDouble(), MonotonicClock::now());
    EXPECT_TRUE(page.ofType(u"answer"_s).isEmpty());
    EXPECT_EQ(page.socket.state(), QAbstractSocket::ConnectedState);
}

TEST(ViewerServer, ControlIsRefusedWhenNotAllowedAndOtherwiseExactlyWhenTheWindowWouldRefuse) {
    ViewerFixture f;
    ViewerClient page;
    ASSERT_TRUE(page.open(f.live()));
    int id = 0;
    // The id is also the number of answers expected so far, so this waits for the one to the
    // command just sent. It holds as long as each command asked here gets exactly one answer.
    const auto ask = [&](const QString& name) {
        page.send({{u"type"_s, u"command"_s}, {u"id"_s, ++id}, {u"name"_s, name}});
        return page.await(u"answer"_s, id);
    };
    const std::optional<QJsonObject> off = ask(u"startPause"_s);
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->value(u"done"_s).toBool());
    EXPECT_EQ(off->value(u"refusal"_s).toString(),
              u"Control from paired devices is off in Pacewell's settings."_s);
    EXPECT_FALSE(f.store->running());
    // isNull() is false for a missing key, so the state has to carry an explicit null while
    // control is off.
    EXPECT_TRUE(page.ofType(u"state"_s).last().value(u"control"_s).isNull());

    f.preferences->setValue(Preferences::Key::ViewerControl, true);
    // The open page learns of the changed preference through a new state, without connecting
    // again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return page.ofType(u"state"_s).last().value(u"control"_s).isObject(); }, 5000));
    struct Row {
        const char* name;
        std::function<void()> before;
        QString command;
        QString refusal; // empty when carried out
        QString state;
        int index;
    };
    // With auto-advance off, running past the end of the first section leaves the window holding
    // there instead of moving on.
    const auto holding = [&] {
        f.preferences->setAutoAdvance(false);
        f.store->toggle();
        f.advance(11);
    };
    const QString busy =
        u"Pacewell can't do that now: a window is open on the computer, or the library is busy."_s;
    // Each row starts from Ready on the first of three sections, index 0, and then applies its own
    // preparation. After jump(2), for instance, "previous" ends at 1 while "next" is refused and
    // stays at 2. A refused command must leave state and index as the preparation left them.
    const QList<Row> rows = {
        {"start", [] {}, u"startPause"_s, {}, u"Running"_s, 0},
        {"pause", [&] { f.store->toggle(); }, u"startPause"_s, {}, u"Paused"_s, 0},
        {"next", [] {}, u"next"_s, {}, u"Ready"_s, 1},
        {"previous", [&] { f.store->jump(2); }, u"previous"_s, {}, u"Ready"_s, 1},
        {"previous on the first section", [] {}, u"previous"_s, u"This is the first section."_s, u"Ready"_s,
         0},
        {"next on the last section", [&] { f.store->jump(2); }, u"next"_s, u"This is the last section."_s,
         u"Ready"_s, 2},
        {"next while holding starts the next section", holding, u"startPause"_s, {}, u"Running"_s, 1},
        {"start with a sheet open", [&] { f.openSheet(); }, u"startPause"_s, busy, u"Ready"_s, 0},
        {"next with a sheet open", [&] { f.openSheet(); }, u"next"_s, busy, u"Ready"_s, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Undoes what an earlier row may have left: an open sheet, auto-advance turned off, a
        // running clock or another section.
        f.closeSheet();
        f.preferences->setAutoAdvance(true);
        f.store->reset();
        row.before();
        const std::optional<QJsonObject> answer = ask(row.command);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->value(u"done"_s).toBool(), row.refusal.isEmpty());
        EXPECT_EQ(answer->value(u"refusal"_s).toString(), row.refusal);
        EXPECT_EQ(f.store->stateLabel(), row.state);
        EXPECT_EQ(f.store->index(), row.index);
        // The page's buttons follow the window's enabling.
        const auto enabled = [&](WindowCommands::Command command) {
            return f.window->actions().action(command)->isEnabled();
        };
        // The state that carries the new enabling may arrive after the answer, so the latest one
        // is compared until it agrees with the window's actions.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QJsonObject control = page.ofType(u"state"_s).last().value(u"control"_s).toObject();
                return control.value(u"startPause"_s).toBool() ==
                           enabled(WindowCommands::Command::StartPause) &&
                       control.value(u"next"_s).toBool() == enabled(WindowCommands::Command::NextSection) &&
                       control.value(u"previous"_s).toBool() ==
                           enabled(WindowCommands::Command::PreviousSection) &&
                       control.value(u"startPauseLabel"_s).toString() == f.store->actionLabel();
            },
            5000));
    }
    f.closeSheet();
}

TEST(ViewerServer, ForgettingDevicesSendsTheirPagesAwayAndOnlyTheNewAddressOpens) {
    ViewerFixture f;
    const QByteArray old = f.secret();
    ViewerClient page;
    ASSERT_TRUE(page.open(f.live()));
    // Both ways in depend on the secret, so the open page is closed and the old address must fail
    // for the page and for its channel.
    f.service->forgetDevices();
    ASSERT_TRUE(page.closed());
    EXPECT_EQ(page.closeCode, ViewerMessages::forgotten);
    // The fixture takes the secret from the service's current address, so it follows the renewal.
    EXPECT_NE(f.secret(), old);
    EXPECT_EQ(exchange(f.port(), f.get("/" + old)).statusLine(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(exchange(f.port(), upgradeTo("/" + old + "/live")).statusLine(), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(exchange(f.port(), f.get("/" + f.secret())).statusLine(), "HTTP/1.1 200 OK");
    // The new secret is the one kept for the next start.
    EXPECT_EQ(ViewerSecret(ViewerSecret::pathBeside(f.preferences->path())).value(), f.secret());
}

TEST(ViewerServer, StopsWhenTurnedOffAndSaysWhenItsPortIsTaken) {
    ViewerFixture f;
    ViewerClient page;
    ASSERT_TRUE(page.open(f.live()));
    // Read while serving, because port() needs a status that has one.
    const quint16 port = f.port();
    f.preferences->setValue(Preferences::Key::ViewerEnabled, false);
    // The status changes at once, while the page hears of it later and is waited for.
    EXPECT_FALSE(f.service->status().on);
    ASSERT_TRUE(page.closed());
    EXPECT_EQ(page.closeCode, int(QWebSocketProtocol::CloseCodeGoingAway));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    EXPECT_FALSE(probe.waitForConnected(1000));

    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::Any, 0));
    // Set before the viewer is turned on again, so that its very first attempt meets the taken
    // port.
    f.preferences->setValue(Preferences::Key::ViewerPort, taken.serverPort());
    f.preferences->setValue(Preferences::Key::ViewerEnabled, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.service->status().problem.isEmpty(); }, 5000));
    EXPECT_EQ(f.service->status().problem,
              u"Another program is already using port %1. Choose another port."_s.arg(taken.serverPort()));
    EXPECT_FALSE(f.service->status().port);

    // Another port: serving again, and the page finds it.
    f.preferences->setValue(Preferences::Key::ViewerPort, 0);
    // Changing the port is enough to make it try again; the preference that turns it on stays
    // untouched.
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.service->status().port.has_value(); }, 5000));
    EXPECT_TRUE(f.service->status().problem.isEmpty());
    EXPECT_EQ(exchange(f.port(), f.get("/" + f.secret())).statusLine(), "HTTP/1.1 200 OK");

    // Pacewell quits: the page loses its connection and nothing listens any more.
    ViewerClient last;
    ASSERT_TRUE(last.open(f.live()));
    const quint16 lastPort = f.port();
    // Destroys the service alone; the feed it refers to stays alive until the fixture goes. The
    // port was read before this, since port() goes through the service.
    f.service.reset();
    EXPECT_TRUE(last.closed());
    QTcpSocket gone;
    gone.connectToHost(QHostAddress::LocalHost, lastPort);
    EXPECT_FALSE(gone.waitForConnected(1000));
}
