/*
 * Runs the OBS session over one web socket, driven by the socket's signals and two timers. open()
 * stores the address and connectSocket() makes a try. OBS's Hello is answered with the password's
 * proof, and once Identified arrives, requests are sent and events and responses acted on.
 * Recording changes leave as signals. When the connection ends, lost() clears the session and
 * decides from the close code whether retryLater() schedules another try. The socket is made on
 * the first try, so startRecording() and markChapter() rely on m_identified before touching it.
 */
#include "remote/ObsLink.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QLoggingCategory>
#include <QSignalBlocker>
#include <QTime>
#include <QUrl>
#include <QWebSocket>
#include <utility>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

Q_LOGGING_CATEGORY(obsLog, "pacewell.obs")

namespace {

// A server that accepts the connection but never greets is not OBS.
constexpr auto handshakeLimit = 10s;
// Past this the socket itself drops the connection; smaller oversized messages are only ignored.
constexpr qint64 socketMessageLimit = 16 * ObsProtocol::maxMessageBytes;
// The first two are request ids, which responses carry back and handleResponse() matches. The
// third is a request type, which is also looked up in OBS's list of available requests.
const QString statusRequest = u"record-status"_s;
const QString versionRequest = u"version"_s;
const QString chapterRequest = u"CreateRecordChapter"_s;

// For text that is put inside a sentence with its own ending: "Not ready. " becomes "Not ready".
// Text of full stops alone becomes empty, and callers then use their wording without a reason.
QString withoutFullStop(QString text) {
    text = text.trimmed();
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

ObsLink::ObsLink(QObject* parent) : QObject(parent) {
    m_retry.setSingleShot(true);
    m_handshake.setSingleShot(true);
    m_handshake.setInterval(handshakeLimit);
    connect(&m_retry, &QTimer::timeout, this, &ObsLink::connectSocket);
    // For a connection that was accepted, the abort comes back through the socket's signals to
    // lost(), which sets the status and plans the next try.
    connect(&m_handshake, &QTimer::timeout, this, [this] { m_socket->abort(); });
}

ObsLink::~ObsLink() {
    // Nothing reacts to the socket's last signals while the link goes.
    if (m_socket)
        m_socket->disconnect(this);
}

QWebSocket& ObsLink::socket() {
    // Made on the first connection: a web socket loads the TLS backend, which a start without the link
    // never needs.
    if (m_socket)
        return *m_socket;
    m_socket = new QWebSocket(QString(), {}, this);
    m_socket->setMaxAllowedIncomingMessageSize(socketMessageLimit);
    connect(m_socket, &QWebSocket::textMessageReceived, this, &ObsLink::receive);
    connect(m_socket, &QWebSocket::binaryMessageReceived, this,
            [] { qCWarning(obsLog) << "Ignored a binary message from OBS."; });
    connect(m_socket, &QWebSocket::disconnected, this, &ObsLink::lost);
    // A connection that never opens reports an error and no disconnection.
    connect(m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this] {
        // One failure may be reported both as an error and as a disconnection; m_open lets lost()
        // act on the first only.
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            lost();
    });
    return *m_socket;
}

void ObsLink::open(const Address& address) {
    // Stops a waiting retry and forgets the old session, so that two tries never overlap.
    // Listeners see the status pass through Off if it was anything else.
    close();
    m_address = address;
    m_address.host = address.host.trimmed();
    // A new address starts with the short wait again, whatever the last one had grown to.
    m_delay = m_firstDelay;
    connectSocket();
}

void ObsLink::close() {
    m_retry.stop();
    m_handshake.stop();
    if (m_socket) {
        // A link closed on purpose is not lost: nothing retries.
        const QSignalBlocker blocker(m_socket);
        m_socket->abort();
    }
    // Also turns a later lost() into a no-op until the next try.
    m_open = false;
    m_identified = false;
    m_recording = false;
    m_paused = false;
    m_canMarkChapters = false;
    m_startRequest.clear();
    setStatus(Status::Off);
}

void ObsLink::setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
    m_firstDelay = first;
    m_longestDelay = longest;
    // Applies from the next retry on; one already scheduled keeps its time.
    m_delay = first;
}

QString ObsLink::statusText() const {
    switch (m_status) {
    case Status::Off:
        return {};
    case Status::Connecting:
        return tr("Connecting…");
    case Status::Connected:
        return tr("Connected to OBS");
    case Status::NotRunning:
        return tr("OBS is not running");
    case Status::WrongPassword:
        return tr("Wrong OBS password");
    case Status::Refused:
        return m_refusal.isEmpty() ? tr("OBS refused the connection")
                                   : tr("OBS refused the connection: %1").arg(m_refusal);
    case Status::BadAddress:
        return tr("The OBS host or port is not valid");
    }
    Q_UNREACHABLE();
    return {};
}

bool ObsLink::startRecording() {
    if (!m_identified)
        return false;
    // Chapters share the counter, so ids run like "start-1", "chapter-2", "start-3". A newer start
    // replaces the id, and only the answer to the newest one is heeded. True means sent, not
    // recording: that is told by a later event.
    m_startRequest = u"start-"_s + QString::number(++m_requests);
    m_socket->sendTextMessage(ObsProtocol::request(u"StartRecord"_s, m_startRequest));
    return true;
}

void ObsLink::markChapter(const QString& title) {
    if (!canMarkChapters())
        return;
    m_socket->sendTextMessage(ObsProtocol::request(
        chapterRequest, u"chapter-"_s + QString::number(++m_requests), {{u"chapterName"_s, title}}));
}

void ObsLink::connectSocket() {
    QUrl url;
    url.setScheme(u"ws"_s);
    url.setHost(m_address.host, QUrl::StrictMode);
    url.setPort(m_address.port);
    // The same address would fail again, so no retry is scheduled; port 0 or 65536 ends here, as
    // does an empty host. Only another open() gets further.
    if (m_address.host.isEmpty() || !url.isValid() || m_address.port < 1 || m_address.port > 65535 ||
        url.host().isEmpty()) {
        setStatus(Status::BadAddress);
        return;
    }
    m_identified = false;
    // Set before the socket opens, so that a failure reported while it opens still gets past the
    // check in lost().
    m_open = true;
    // While retries keep failing, the status stays NotRunning instead of switching to Connecting
    // and back at every try.
    if (m_status != Status::NotRunning)
        setStatus(Status::Connecting);
    // Covers the whole way to Identified, the opening of the socket included.
    m_handshake.start();
    socket().open(url);
}

void ObsLink::receive(const QString& text) {
    const std::optional<ObsProtocol::Message> message = ObsProtocol::parse(text);
    if (!message) {
        qCWarning(obsLog) << "Ignored a malformed or oversized message from OBS of" << text.size()
                          << "characters.";
        return;
    }
    handle(*message);
}

void ObsLink::handle(const ObsProtocol::Message& message) {
    using ObsProtocol::Op;
    // m_identified splits the session in two: before it only Hello and Identified count, after it
    // only events and responses. A second Hello therefore ends in the warning below.
    if (message.op == int(Op::Hello) && !m_identified) {
        m_socket->sendTextMessage(ObsProtocol::identify(message.data, m_address.password));
    } else if (message.op == int(Op::Identified) && !m_identified) {
        m_identified = true;
        // Reset for each session, so that an event from an earlier one does not discard this one's
        // first record status.
        m_heardState = false;
        m_handshake.stop();
        // Only a completed handshake shortens the wait again; a server that accepts and then drops
        // the connection keeps being asked less often.
        m_delay = m_firstDelay;
        m_socket->sendTextMessage(ObsProtocol::request(u"GetVersion"_s, versionRequest));
        m_socket->sendTextMessage(ObsProtocol::request(u"GetRecordStatus"_s, statusRequest));
        setStatus(Status::Connected);
    } else if (message.op == int(Op::Event) && m_identified) {
        handleEvent(message.data);
    } else if (message.op == int(Op::RequestResponse) && m_identified) {
        handleResponse(message.data);
    } else {
        qCWarning(obsLog) << "Ignored an unexpected message from OBS, op" << message.op;
    }
}

void ObsLink::handleEvent(const QJsonObject& data) {
    if (data.value(u"eventType").toString() != u"RecordStateChanged"_s)
        return;
    const QJsonObject event = data.value(u"eventData").toObject();
    const auto state = ObsProtocol::recordState(event.value(u"outputState").toString());
    if (!state) {
        qCWarning(obsLog) << "Ignored a recording event in an unknown state.";
        return;
    }
    // OBS says a paused recording is not active: it still records, and resumes into the same file.
    using ObsProtocol::RecordState;
    m_heardState = true;
    // Stopping counts as recording too, so a link that breaks before OBS reports Stopped still
    // emits recordingLost(). In the remaining states OBS's flag decides, and a missing flag keeps
    // the value known before.
    m_recording = *state == RecordState::Paused || *state == RecordState::Resumed ||
                  *state == RecordState::Stopping || event.value(u"outputActive").toBool(m_recording);
    m_paused = *state == RecordState::Paused;
    // Sent after the fields are updated, because listeners such as ObsFollower ask recording() and
    // recordingPaused() while handling it.
    Q_EMIT recordStateChanged(*state, event.value(u"outputPath").toString());
}

void ObsLink::handleResponse(const QJsonObject& data) {
    const QString id = data.value(u"requestId").toString();
    const QJsonObject status = data.value(u"requestStatus").toObject();
    const bool succeeded = status.value(u"result").toBool();
    if (id == statusRequest && succeeded) {
        handleRecordStatus(data.value(u"responseData").toObject());
    } else if (id == versionRequest && succeeded) {
        const QJsonArray requests =
            data.value(u"responseData").toObject().value(u"availableRequests").toArray();
        // Stays false when the list lacks the request or the version request failed, and
        // markChapter() then does nothing.
        m_canMarkChapters = requests.contains(chapterRequest);
    } else if (id.startsWith(u"chapter-") && !succeeded) {
        qCWarning(obsLog) << "OBS did not mark a chapter:" << status.value(u"comment").toString();
    } else if (id == m_startRequest && !id.isEmpty()) {
        // The id must not be empty, because m_startRequest is empty while no start waits and a
        // response without an id would match it. Success needs no signal here: the Started event
        // tells of it.
        m_startRequest.clear();
        if (succeeded)
            return;
        const QString comment = withoutFullStop(status.value(u"comment").toString());
        Q_EMIT startRefused(
            comment.isEmpty()
                ? tr("OBS did not start recording (code %1).").arg(status.value(u"code").toInteger())
                : tr("OBS did not start recording: %1.").arg(comment));
    }
}

void ObsLink::handleRecordStatus(const QJsonObject& status) {
    // An answer that comes after a recording event says nothing the event did not.
    if (m_heardState)
        return;
    m_recording = status.value(u"outputActive").toBool();
    m_paused = status.value(u"outputPaused").toBool();
    if (!m_recording)
        return;
    const QJsonValue duration = status.value(u"outputDuration");
    // The duration is in milliseconds: 90500 gives 90.5 s. Without it the timecode is read
    // instead, "00:01:30.500" giving the same. An unreadable timecode makes an invalid time, for
    // which msecsTo() returns 0, so the counter is taken as zero.
    const double seconds = duration.isDouble()
                               ? duration.toDouble() / 1000
                               : double(QTime(0, 0).msecsTo(QTime::fromString(
                                     status.value(u"outputTimecode").toString(), u"HH:mm:ss.zzz"_s))) /
                                     1000;
    Q_EMIT recordingFound(std::max(0.0, seconds), m_paused);
}

void ObsLink::lost() {
    if (!std::exchange(m_open, false))
        return;
    m_handshake.stop();
    // Both are copied before the reset below, since the signal and the choice of status depend on
    // how things stood.
    const bool wasConnected = m_identified;
    const bool wasRecording = m_recording;
    m_identified = false;
    m_recording = false;
    m_paused = false;
    m_canMarkChapters = false;
    m_startRequest.clear();
    if (wasRecording)
        Q_EMIT recordingLost();
    const int code = int(m_socket->closeCode());
    // The same password would be turned down again, so the link waits for another open() instead
    // of retrying.
    if (code == ObsProtocol::authenticationFailed) {
        setStatus(Status::WrongPassword);
        return;
    }
    // Codes from 4000 up are left to applications by the WebSocket standard, so OBS ended the
    // session on purpose. No retry follows here either.
    if (code >= 4000) {
        m_refusal = withoutFullStop(m_socket->closeReason());
        setStatus(Status::Refused);
        return;
    }
    // OBS quit or restarts: try again soon, then less and less often.
    setStatus(wasConnected ? Status::Connecting : Status::NotRunning);
    retryLater();
}

void ObsLink::retryLater() {
    // With the default delays the waits run 1, 2, 4, 8 and 16 s, then stay at 30 s, because
    // doubling 16 would pass the limit.
    m_retry.start(m_delay);
    m_delay = std::min(m_delay * 2, m_longestDelay);
}

void ObsLink::setStatus(Status status) {
    // Refused is announced even when repeated, because the reason in statusText() may have
    // changed.
    if (status == m_status && status != Status::Refused)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}
