/*
 * Plays the server's side of a recording session inside the test's own process, so the event loop
 * must run for messages to pass. A connection is greeted by accept(), its messages go through
 * receive() to answer(), and recordEvent() both moves the recording's state and tells the client.
 * No timer runs: durations are worked out from stored moments and `now` whenever a status is
 * built. Tests steer it by setting the public fields and read what the client sent from
 * `identifies` and `requests`.
 */
#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTest>
#include <QTime>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

// A small OBS WebSocket 5 server on 127.0.0.1 that speaks the real message shapes. With a password it
// sends the challenge of the protocol's published example and accepts only the proof published with it.
// Its recording's figures are those OBS 29 gives (measured): the file's time runs from STARTED with the
// clock `now`, stands while paused and ends at STOPPING, but GetRecordStatus's outputDuration counts
// encoded frames: it lags the file by the encoder's delay and falls further behind over a stall.
struct FakeObs {
    static inline const QString examplePassword = QStringLiteral("supersecretpassword");
    static inline const QString exampleSalt = QStringLiteral("lM1GncleQOaCu9lT1yeUZhFYnqhsLLP1G5lAGo3ixaI=");
    static inline const QString exampleChallenge =
        QStringLiteral("+IxH4CnCiqpX1rM9scsNynZzbOe4KhDeYcTNS3PDaeY=");
    // Salt and challenge are constant, so the right proof is too, and receive() can compare
    // strings instead of computing a hash.
    static inline const QString exampleProof = QStringLiteral("1Ct943GAT+6YQUUX47Ia/ncufilbe6+oD6lY+5kaCu4=");

    QWebSocketServer server{QStringLiteral("fake obs"), QWebSocketServer::NonSecureMode};
    // The latest connection, the only one written to. It becomes null once the socket is deleted,
    // and sendText() then drops its text.
    QPointer<QWebSocket> client;
    // Read for the greeting and again when the proof arrives, so set it before the client
    // connects.
    bool askPassword = true;
    // Answers StartRecord with a refusal carrying this comment; accepts when empty.
    QString refuseStart;
    bool recording = false;
    // The file STARTED names, as OBS 29 does.
    std::optional<QString> startPath;
    // Filled before the proof is checked, so refused attempts are listed too.
    QList<QJsonObject> identifies;
    // Requests in order of arrival, including those still held back.
    QList<QJsonObject> requests;
    // Listed in GetVersion's availableRequests, as OBS 30.2 and later do.
    bool canMarkChapters = false;
    // GetRecordStatus waits for answerHeld(), as a slow answer would.
    bool holdRecordStatus = false;
    QList<QJsonObject> held;

    // The recording's own clock and figures.
    std::function<double()> now = [] { return 0.0; };
    double encoderDelay = 1.2;
    // These moments and lengths are in seconds on the clock `now`. `pausedFor` adds up finished
    // pauses only; `pausedSince` holds the start of one that has not been resumed.
    double startedAt = 0;
    double pausedFor = 0;
    std::optional<double> pausedSince;
    std::optional<double> stoppedAt;
    // STARTED does not reset this, so it carries over into the next recording unless the test
    // changes it.
    double stalled = 0; // what the frame counter lost to stalls

    // Port 0 lets the system pick a free port, which port() then gives.
    explicit FakeObs(quint16 port = 0) {
        QObject::connect(&server, &QWebSocketServer::newConnection, &server, [this] { accept(); });
        listen(port);
    }

    bool listen(quint16 port) { return server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return server.serverPort(); }

    void accept() {
        client = server.nextPendingConnection();
        QObject::connect(client, &QWebSocket::textMessageReceived, client,
                         [this](const QString& text) { receive(text); });
        QJsonObject hello{{QStringLiteral("obsWebSocketVersion"), QStringLiteral("5.1.0")},
                          {QStringLiteral("rpcVersion"), 1}};
        // The client learns from the presence of this entry that it has to send a proof.
        if (askPassword)
            hello.insert(QStringLiteral("authentication"),
                         QJsonObject{{QStringLiteral("challenge"), exampleChallenge},
                                     {QStringLiteral("salt"), exampleSalt}});
        send(0, hello);
    }

    void receive(const QString& text) {
        const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
        const QJsonObject d = message.value(QStringLiteral("d")).toObject();
        // Text that is not a JSON object, or has no numeric `op`, ends up as -1 and is ignored.
        const int op = message.value(QStringLiteral("op")).toInt(-1);
        if (op == 1) {
            identifies.append(d);
            // A missing proof reads as an empty string and is refused like a wrong one. Without a
            // password, whatever the client sends is accepted.
            if (askPassword && d.value(QStringLiteral("authentication")).toString() != exampleProof) {
                client->close(QWebSocketProtocol::CloseCode(4009), QStringLiteral("Authentication failed."));
                return;
            }
            send(2, {{QStringLiteral("negotiatedRpcVersion"), 1}});
        } else if (op == 6) {
            requests.append(d);
            if (holdRecordStatus &&
                d.value(QStringLiteral("requestType")) == QStringLiteral("GetRecordStatus"))
                held.append(d);
            else
                answer(d);
        }
    }
    void answerHeld() {
        // The list is emptied before the first answer goes out. Figures are taken now, not when
        // the request came: one held at 10 s and released at 12 s reports the state at 12 s.
        for (const QJsonObject& request : std::exchange(held, {}))
            answer(request);
    }

    // The request's id is sent back so that the client can match the answer to it. Types without a
    // branch here are acknowledged as successful and do nothing else, so a test that wants a
    // recording to pause or stop calls recordEvent() itself.
    void answer(const QJsonObject& request) {
        const QString type = request.value(QStringLiteral("requestType")).toString();
        QJsonObject status{{QStringLiteral("result"), true}, {QStringLiteral("code"), 100}};
        QJsonObject response{{QStringLiteral("requestType"), type},
                             {QStringLiteral("requestId"), request.value(QStringLiteral("requestId"))}};
        if (type == QStringLiteral("GetRecordStatus"))
            response.insert(QStringLiteral("responseData"), recordStatus());
        if (type == QStringLiteral("GetVersion")) {
            QJsonArray available{QStringLiteral("GetRecordStatus"), QStringLiteral("StartRecord")};
            if (canMarkChapters)
                available.append(QStringLiteral("CreateRecordChapter"));
            response.insert(QStringLiteral("responseData"),
                            QJsonObject{{QStringLiteral("obsVersion"), QStringLiteral("29.0.2")},
                                        {QStringLiteral("availableRequests"), available}});
        }
        if (type == QStringLiteral("StartRecord") && !refuseStart.isEmpty())
            status = {{QStringLiteral("result"), false},
                      {QStringLiteral("code"), 500},
                      {QStringLiteral("comment"), refuseStart}};
        response.insert(QStringLiteral("requestStatus"), status);
        send(7, response);
        // The answer goes out first, then the two events, which also start the recording's clock.
        // A refused start sends no event and leaves the clock alone.
        if (type == QStringLiteral("StartRecord") && refuseStart.isEmpty()) {
            recordEvent(QStringLiteral("STARTING"), false);
            recordEvent(QStringLiteral("STARTED"), true, startPath);
        }
    }

    void send(int op, const QJsonObject& d) {
        sendText(QString::fromUtf8(
            QJsonDocument(QJsonObject{{QStringLiteral("op"), op}, {QStringLiteral("d"), d}}).toJson()));
    }
    // Sends the text as it is, so a test can also send something that is not a proper message.
    void sendText(const QString& text) {
        if (client)
            client->sendTextMessage(text);
    }

    // The file's time now.
    double fileTime() const {
        // A stop outranks an open pause, and a pause outranks the running clock. Started at 10,
        // paused from 14 to 17 and read at 20, the file's time is 20 - 10 - 3 = 7; read during the
        // pause it stays at 4.
        const double end = stoppedAt.value_or(pausedSince.value_or(now()));
        return std::max(0.0, end - startedAt - pausedFor);
    }
    QJsonObject recordStatus() const {
        // With 7 s in the file, a delay of 1.2 and 0.5 lost to stalls, the counter is 5.3 s, sent
        // as 5300 ms and 00:00:05.300. It stays at 0 until the file is longer than the delay and
        // the stalls together.
        const double counter = recording ? std::max(0.0, fileTime() - encoderDelay - stalled) : 0;
        const qint64 ms = std::llround(counter * 1000);
        return {{QStringLiteral("outputActive"), recording},
                {QStringLiteral("outputPaused"), recording && pausedSince.has_value()},
                {QStringLiteral("outputDuration"), ms},
                {QStringLiteral("outputTimecode"),
                 QTime::fromMSecsSinceStartOfDay(int(ms)).toString(QStringLiteral("HH:mm:ss.zzz"))},
                {QStringLiteral("outputBytes"), ms * 100}};
    }

    // A RecordStateChanged event for OBS_WEBSOCKET_OUTPUT_<state>; the recording's clock follows it.
    void recordEvent(const QString& state, bool active, std::optional<QString> path = std::nullopt) {
        // The clock is moved before the event is sent, so a status requested in reply to the event
        // already agrees with it.
        if (state == QStringLiteral("STARTED")) {
            startedAt = now();
            pausedFor = 0;
            pausedSince.reset();
            stoppedAt.reset();
        } else if (state == QStringLiteral("PAUSED")) {
            pausedSince = now();
        } else if (state == QStringLiteral("RESUMED") && pausedSince) {
            // Closes the pause and adds its length in one step; RESUMED without an open pause
            // changes no figure.
            pausedFor += now() - *std::exchange(pausedSince, std::nullopt);
        } else if (state == QStringLiteral("STOPPING") && !stoppedAt) {
            // Stopping during a pause ends the file where the pause began, so that pause need not
            // be added to `pausedFor`. A repeated STOPPING does not move the end.
            stoppedAt = pausedSince.value_or(now());
        }
        // A paused or stopping recording still counts as one, whatever `active` says, so its
        // status keeps giving a duration.
        recording = active || state == QStringLiteral("PAUSED") || state == QStringLiteral("STOPPING");
        QJsonObject data{
            {QStringLiteral("outputActive"), active},
            {QStringLiteral("outputState"), QString(QStringLiteral("OBS_WEBSOCKET_OUTPUT_") + state)}};
        // The entry is always present, and null when there is no path.
        data.insert(QStringLiteral("outputPath"), path ? QJsonValue(*path) : QJsonValue());
        send(5, {{QStringLiteral("eventType"), QStringLiteral("RecordStateChanged")},
                 {QStringLiteral("eventIntent"), 64},
                 {QStringLiteral("eventData"), data}});
    }

    // Waits for the link's request of `type`.
    bool waitForRequest(const QString& type) {
        // Runs the event loop while waiting and gives false on timeout. It searches everything
        // received so far, so an earlier request of the same type satisfies it at once; clear
        // `requests` first to wait for a new one.
        return QTest::qWaitFor([&] {
            return std::ranges::any_of(requests, [&](const QJsonObject& r) {
                return r.value(QStringLiteral("requestType")).toString() == type;
            });
        });
    }
};
