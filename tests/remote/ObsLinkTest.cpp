/*
 * Runs an ObsLink against FakeObs over a local socket and checks what the link reports, after
 * testing how messages are built and parsed without a connection. A connection test typically
 * builds a Linked, opens it, waits for a status, then lets the fake send events or drop the
 * client, and reads the outcome from spies and the link's getters. Both ends need the event loop,
 * so nothing sent arrives until a wait runs it. Messages keep their order on the socket: once a
 * later one has shown its effect, the earlier ones have been handled too.
 */
#include "remote/ObsLink.h"
#include "remote/ObsProtocol.h"
#include "tests/remote/FakeObs.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;
using ObsProtocol::RecordState;

namespace {

// Every message the process logs while it lives.
struct LogCapture {
    // Static because a Qt message handler is a plain function pointer, so the lambda below cannot
    // capture an instance. Captures therefore share one list, and the constructor empties it to
    // keep an earlier test's lines out of the count.
    static inline QStringList lines;
    QtMessageHandler previous;
    LogCapture()
        : previous(qInstallMessageHandler(
              [](QtMsgType, const QMessageLogContext&, const QString& m) { lines.append(m); })) {
        lines.clear();
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
};

// A fake server, a link to it and a spy on its states. Member order matters: the spy takes the
// link's address and so follows it, and destruction runs backwards, ending the link while the
// server still exists.
struct Linked {
    FakeObs obs;
    ObsLink link;
    QSignalSpy states{&link, &ObsLink::recordStateChanged};

    Linked() { link.setRetryDelays(20ms, 80ms); }
    // Port 0 means the port the fake has now. A test that closes the server first has to read the
    // port beforehand and pass it in.
    void open(const QString& password = FakeObs::examplePassword, quint16 port = 0) {
        link.open({u"127.0.0.1"_s, port ? port : obs.port(), password});
    }
    // Runs the event loop until the link has this status, or returns false after 5 s. It returns
    // at once if the status already holds, so a test that waits for a reconnect must first see the
    // link drop.
    bool waitFor(ObsLink::Status status) {
        return QTest::qWaitFor([&] { return link.status() == status; }, 5000);
    }
};

} // namespace

TEST(ObsProtocol, ProvesThePasswordAsPublished) {
    EXPECT_EQ(ObsProtocol::authentication(FakeObs::examplePassword, FakeObs::exampleSalt,
                                          FakeObs::exampleChallenge),
              FakeObs::exampleProof);
    // Without a challenge the Identify carries no proof at all.
    const auto plain = ObsProtocol::parse(ObsProtocol::identify({}, u"secret"_s));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->op, 1);
    EXPECT_FALSE(plain->data.contains(u"authentication"));
    EXPECT_EQ(plain->data.value(u"rpcVersion").toInt(), 1);
    EXPECT_EQ(plain->data.value(u"eventSubscriptions").toInt(), 1 << 6);
}

TEST(ObsProtocol, RejectsMalformedMessagesTable) {
    // Well-formed JSON whose padding alone is as long as the limit. The wrapper pushes it over, so
    // size is the one thing wrong with it.
    const QString big =
        uR"({"op":5,"d":{"pad":")"_s + QString(ObsProtocol::maxMessageBytes, u'x') + u"\"}}"_s;
    const struct {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", {}},
        {"not JSON", u"{op: 5"_s},
        {"an array", u"[5]"_s},
        {"op as text", uR"({"op":"5","d":{}})"_s},
        {"negative op", uR"({"op":-1,"d":{}})"_s},
        {"no data", uR"({"op":5})"_s},
        {"data not an object", uR"({"op":5,"d":[]})"_s},
        {"oversized", big},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ObsProtocol::parse(c.text)) << c.name;
    const auto good = ObsProtocol::parse(uR"({"op":7,"d":{"requestId":"a"}})"_s);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->op, 7);
    EXPECT_EQ(good->data.value(u"requestId").toString(), u"a"_s);
}

TEST(ObsLink, ConnectsOnlyWithTheRightPassword) {
    const struct {
        const char* name;
        bool askPassword;
        QString password;
        ObsLink::Status status;
        QString text;
    } cases[] = {
        {"right", true, FakeObs::examplePassword, ObsLink::Status::Connected, u"Connected to OBS"_s},
        {"wrong", true, u"supersecretpassworD"_s, ObsLink::Status::WrongPassword, u"Wrong OBS password"_s},
        {"missing", true, {}, ObsLink::Status::WrongPassword, u"Wrong OBS password"_s},
        {"none asked", false, {}, ObsLink::Status::Connected, u"Connected to OBS"_s},
    };
    for (const auto& c : cases) {
        Linked l;
        l.obs.askPassword = c.askPassword;
        l.open(c.password);
        EXPECT_EQ(l.link.statusText(), u"Connecting…"_s) << c.name;
        ASSERT_TRUE(l.waitFor(c.status)) << c.name << ": " << qPrintable(l.link.statusText());
        EXPECT_EQ(l.link.statusText(), c.text) << c.name;
        // An Identify goes out even when the password is empty: the link does not give up by
        // itself before answering the server.
        ASSERT_EQ(l.obs.identifies.size(), 1) << c.name;
        EXPECT_EQ(l.obs.identifies[0].value(u"rpcVersion").toInt(), 1) << c.name;
        EXPECT_EQ(l.obs.identifies[0].value(u"eventSubscriptions").toInt(), 1 << 6) << c.name;
    }
}

TEST(ObsLink, WaitsForOBSToStartAndReconnectsWhenItRestarts) {
    Linked l;
    const quint16 port = l.obs.port();
    l.obs.server.close();
    l.open(FakeObs::examplePassword, port);
    ASSERT_TRUE(l.waitFor(ObsLink::Status::NotRunning));
    EXPECT_EQ(l.link.statusText(), u"OBS is not running"_s);
    ASSERT_TRUE(l.obs.listen(port));
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));

    // OBS quits in the middle of the session, then comes back on the same port.
    l.obs.client->close();
    // The drop has to be seen first. Until the event loop runs, the link still has its old
    // Connected status, and the next waitFor would return on it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !l.link.connected(); }, 5000));
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));
    EXPECT_EQ(l.obs.identifies.size(), 2);

    // Closed on purpose, it stays closed.
    l.link.close();
    EXPECT_EQ(l.link.status(), ObsLink::Status::Off);
    EXPECT_TRUE(l.link.statusText().isEmpty());
}

TEST(ObsLink, ShowsTheServersRefusal) {
    Linked l;
    l.open();
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));
    l.obs.client->close(QWebSocketProtocol::CloseCode(4010), u"Unsupported RPC version."_s);
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Refused));
    // The text is a fixed lead-in plus the server's close reason without its final full stop:
    // "Unsupported RPC version." loses the dot.
    EXPECT_EQ(l.link.statusText(), u"OBS refused the connection: Unsupported RPC version"_s);
}

// Covers an empty host, blanks, a space inside a name and a whole URL. The status is read right
// after open, with no event loop in between, so the link has to judge the host itself instead of
// waiting for a failed connection.
TEST(ObsLink, RejectsAnAddressThatIsNoHost) {
    for (const QString& host : {QString(), u"  "_s, u"local host"_s, u"ws://localhost/x"_s}) {
        ObsLink link;
        link.open({host, 4455, {}});
        EXPECT_EQ(link.status(), ObsLink::Status::BadAddress) << qPrintable(host);
    }
}

// Nothing a server sends can take the link down: bad messages are logged and the next good one counts.
TEST(ObsLink, IgnoresMalformedOversizedAndUnexpectedMessages) {
    Linked l;
    l.open();
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));
    const LogCapture log;
    l.obs.sendText(u"{\"op\":5,"_s);
    l.obs.sendText(u"{\"op\":5,\"d\":{\"pad\":\""_s + QString(ObsProtocol::maxMessageBytes, u'x') +
                   u"\"}}"_s);
    l.obs.send(42, {});
    l.obs.send(0, {{u"rpcVersion"_s, 1}}); // a second Hello
    l.obs.recordEvent(u"EXPLODED"_s, true);
    l.obs.recordEvent(u"STARTED"_s, true);
    ASSERT_TRUE(l.states.wait(5000));
    EXPECT_EQ(l.states.size(), 1);
    EXPECT_EQ(l.states[0][0].value<RecordState>(), RecordState::Started);
    EXPECT_TRUE(l.link.connected());
    EXPECT_TRUE(l.link.recording());
    // One line for each rejected message: the cut-off JSON, the oversized text, op 42, the second
    // Hello and EXPLODED. The capture covers the whole process, so a line logged by anything else
    // meanwhile breaks the count too.
    EXPECT_EQ(LogCapture::lines.size(), 5) << qPrintable(LogCapture::lines.join(u'\n'));
}

TEST(ObsLink, ReportsEveryRecordingStateWithThePath) {
    Linked l;
    l.open();
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));
    const QList<std::pair<QString, RecordState>> states{
        {u"STARTING"_s, RecordState::Starting}, {u"STARTED"_s, RecordState::Started},
        {u"PAUSED"_s, RecordState::Paused},     {u"RESUMED"_s, RecordState::Resumed},
        {u"STOPPING"_s, RecordState::Stopping}, {u"STOPPED"_s, RecordState::Stopped}};
    for (const auto& [name, state] : states)
        l.obs.recordEvent(name, state != RecordState::Stopped,
                          state == RecordState::Stopped ? std::optional(u"/v/take.mkv"_s) : std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.states.size() == states.size(); }, 5000));
    for (qsizetype i = 0; i < states.size(); ++i)
        EXPECT_EQ(l.states[i][0].value<RecordState>(), states[i].second) << qPrintable(states[i].first);
    EXPECT_EQ(l.states.last()[1].toString(), u"/v/take.mkv"_s);
    EXPECT_TRUE(l.states.first()[1].toString().isEmpty());
    EXPECT_FALSE(l.link.recording());
}

TEST(ObsLink, StartsRecordingOrSaysWhyNot) {
    Linked l;
    EXPECT_FALSE(l.link.startRecording()); // not connected
    l.open();
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));
    QSignalSpy refused(&l.link, &ObsLink::startRefused);
    // True does not mean that recording began. The outcome comes later, as state changes or as
    // startRefused, so the refused start below returns true as well.
    ASSERT_TRUE(l.link.startRecording());
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.states.size() == 2; }, 5000));
    EXPECT_EQ(l.states[1][0].value<RecordState>(), RecordState::Started);
    EXPECT_TRUE(refused.isEmpty());

    l.obs.refuseStart = u"Not enough free disk space."_s;
    ASSERT_TRUE(l.link.startRecording());
    ASSERT_TRUE(refused.wait(5000));
    EXPECT_EQ(refused[0][0].toString(), u"OBS did not start recording: Not enough free disk space."_s);
}

// The password is never logged, whether it is right or wrong.
TEST(ObsLink, NeverLogsThePassword) {
    const LogCapture log;
    QLoggingCategory::setFilterRules(u"pacewell.obs.debug=true"_s);
    for (const QString& password : {FakeObs::examplePassword, u"wrong-password-123"_s}) {
        Linked l;
        l.open(password);
        ASSERT_TRUE(QTest::qWaitFor([&] { return l.link.status() != ObsLink::Status::Connecting; }, 5000));
        l.obs.sendText(u"garbage"_s);
        l.obs.recordEvent(u"STARTED"_s, true);
        // The result is not asserted, as a link with the wrong password need not report a state.
        // The wait gives both messages time to arrive and be logged.
        l.states.wait(1000);
        for (const QString& line : LogCapture::lines)
            EXPECT_FALSE(line.contains(password)) << qPrintable(line);
    }
    QLoggingCategory::setFilterRules({});
    // With nothing captured, the loop above would have no line to look at and the test would pass
    // without checking anything.
    EXPECT_FALSE(LogCapture::lines.isEmpty());
}

// OBS 29 calls a paused recording, and one that is stopping, not active: it still records into its file.
TEST(ObsLink, APausedRecordingIsStillRecording) {
    Linked l;
    l.open();
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));
    const struct {
        const char* state;
        bool active; // as OBS 29 sends it
        // Stays true from STARTED through STOPPING and turns false only at STOPPED. In the PAUSED
        // steps it is expected true although active is false.
        bool recording;
        bool paused;
    } steps[] = {
        {"STARTED", true, true, false}, {"PAUSED", false, true, true},    {"RESUMED", true, true, false},
        {"PAUSED", false, true, true},  {"STOPPING", false, true, false}, {"STOPPED", false, false, false},
    };
    for (const auto& step : steps) {
        l.states.clear();
        l.obs.recordEvent(QString::fromLatin1(step.state), step.active);
        ASSERT_TRUE(l.states.wait(5000)) << step.state;
        EXPECT_EQ(l.link.recording(), step.recording) << step.state;
        EXPECT_EQ(l.link.recordingPaused(), step.paused) << step.state;
    }
}

// Connecting to OBS while it records gives its counter and whether it is paused; only a link that drops
// while OBS records says the recording was lost.
TEST(ObsLink, FindsARecordingUnderWayAndSaysWhenItIsLost) {
    for (const bool paused : {false, true}) {
        Linked l;
        l.obs.now = [] { return 40.0; };
        l.obs.recording = true;
        l.obs.startedAt = 5;
        if (paused)
            l.obs.pausedSince = 30;
        QSignalSpy found(&l.link, &ObsLink::recordingFound);
        QSignalSpy lost(&l.link, &ObsLink::recordingLost);
        l.open();
        ASSERT_TRUE(found.wait(5000));
        // The fake's clock stands still at 40 and the recording started at 5, which makes 40 - 5 =
        // 35 s. Paused since 30, it makes 30 - 5 = 25 s. The reported counter is 1.2 less in both
        // cases: 33.8 and 23.8.
        EXPECT_DOUBLE_EQ(found[0][0].toDouble(), paused ? 25 - 1.2 : 35 - 1.2);
        EXPECT_EQ(found[0][1].toBool(), paused);
        EXPECT_TRUE(l.link.recording());
        l.obs.client->abort();
        ASSERT_TRUE(lost.wait(5000));
        EXPECT_EQ(lost.size(), 1);
    }
    Linked l;
    QSignalSpy lost(&l.link, &ObsLink::recordingLost);
    QSignalSpy found(&l.link, &ObsLink::recordingFound);
    // Keeps back the answer to GetRecordStatus until answerHeld, so that a start can fall between
    // the question and its answer.
    l.obs.holdRecordStatus = true;
    l.open();
    ASSERT_TRUE(l.waitFor(ObsLink::Status::Connected));
    ASSERT_TRUE(l.obs.waitForRequest(u"GetRecordStatus"_s));
    // A recording that starts before OBS answers is that recording's start, not one already under way.
    l.obs.recordEvent(u"STARTED"_s, true);
    ASSERT_TRUE(l.states.wait(5000));
    l.obs.answerHeld();
    l.obs.recordEvent(u"PAUSED"_s, false); // a marker: the answer is through once this is
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.states.size() == 2; }, 5000));
    EXPECT_TRUE(found.isEmpty());
    l.obs.recordEvent(u"STOPPING"_s, false);
    l.obs.recordEvent(u"STOPPED"_s, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.states.size() == 4; }, 5000));
    l.obs.client->abort();
    // No lost signal is expected here, so the test waits for the drop itself before it checks that
    // the spy stayed empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.link.status() != ObsLink::Status::Connected; }, 5000));
    EXPECT_TRUE(lost.isEmpty()) << "not recording when the link dropped";
}

// Only where GetVersion lists CreateRecordChapter does the link send one, named.
TEST(ObsLink, MarksChaptersOnlyWhereOBSCan) {
    for (const bool can : {false, true}) {
        Linked l;
        l.obs.canMarkChapters = can;
        l.open();
        ASSERT_TRUE(l.obs.waitForRequest(u"GetRecordStatus"_s));
        // Messages arrive in order: once this event is through, so are the answers sent before it.
        l.obs.recordEvent(u"STARTED"_s, true);
        ASSERT_TRUE(l.states.wait(5000));
        EXPECT_EQ(l.link.canMarkChapters(), can);
        l.link.markChapter(u"Intro"_s);
        l.link.markChapter(u"Wrap-up"_s);
        // Serves as a marker: StartRecord is sent after both chapters, so once it has arrived, any
        // chapter request has too. Without it, an empty list could just mean that the test looked
        // too early.
        l.link.startRecording();
        ASSERT_TRUE(l.obs.waitForRequest(u"StartRecord"_s));
        QStringList names;
        for (const QJsonObject& request : l.obs.requests)
            if (request.value(u"requestType").toString() == u"CreateRecordChapter"_s)
                names.append(request.value(u"requestData").toObject().value(u"chapterName").toString());
        EXPECT_EQ(names, (can ? QStringList{u"Intro"_s, u"Wrap-up"_s} : QStringList())) << can;
    }
}
