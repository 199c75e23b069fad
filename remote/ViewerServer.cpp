/*
 * Serves the viewer page over HTTP and keeps its WebSockets supplied with state. A connection
 * passes from admit() through readHead() to route(), which either answers and closes it or hands
 * it by upgrade() to Qt's WebSocket server; admitViewers() then enters it in m_viewers under a
 * number. From there hear() takes in its messages, send() writes to it and pingViewers() finds the
 * silent ones. A viewer leaves by drop(), which cuts it off at once, or by dismiss(), which gives
 * it a close code first. start() clears the stored state, so publish() has to follow it.
 */
#include "remote/ViewerServer.h"

#include "remote/HttpRequestHead.h"
#include "remote/ViewerMessages.h"
#include "remote/ViewerPage.h"
#include "remote/ViewerSecret.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace {

// A head and a little more: a client that sends beyond it is not read further until it is answered.
constexpr qint64 headBuffer = HttpRequestHead::maxSize + 2;
// What an open WebSocket may have waiting to be read: a few messages at their largest.
constexpr qint64 viewerBuffer = 64 * 1024;
// How long dismiss() waits for the client's half of the closing handshake.
constexpr auto dismissalGrace = 1s;
// upgrade() finds the timer made in admit() by this name.
const char* const headTimerName = "headTimer";

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 414:
        return "URI Too Long";
    case 431:
        return "Request Header Fields Too Large";
    default:
        return "Error";
    }
}

} // namespace

ViewerServer::ViewerServer(Limits limits, std::function<double()> now)
    : m_limits(limits), m_now(std::move(now)) {}

ViewerServer::~ViewerServer() {
    stop();
}

void ViewerServer::start(quint16 port, const QByteArray& secret, const QByteArray& page) {
    // Makes a second start() a restart: the old listener, connections and state are gone before
    // the new secret and page apply.
    stop();
    m_secret = secret;
    m_page = page;
    // Made at the first start and kept over restarts. The WebSocket server never listens itself;
    // it only receives the sockets that upgrade() passes on.
    if (!m_handshakes) {
        m_handshakes = new QWebSocketServer(u"Pacewell"_s, QWebSocketServer::NonSecureMode, this);
        m_handshakes->setHandshakeTimeout(m_limits.headTimeout);
        connect(m_handshakes, &QWebSocketServer::newConnection, this, &ViewerServer::admitViewers);
        m_pings = new QTimer(this);
        connect(m_pings, &QTimer::timeout, this, &ViewerServer::pingViewers);
    }
    m_listener = new QTcpServer(this);
    if (!m_listener->listen(QHostAddress::Any, port)) {
        // The error is read before the listener is deleted. m_listener is null again afterwards,
        // which admitViewers() takes to mean that the server is stopped.
        const QAbstractSocket::SocketError error = m_listener->serverError();
        delete std::exchange(m_listener, nullptr);
        Q_EMIT failed(error);
        return;
    }
    connect(m_listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_listener->nextPendingConnection())
            admit(socket);
    });
    m_pings->start(m_limits.pingInterval);
    Q_EMIT listening(m_listener->serverPort());
}

void ViewerServer::stop() {
    delete std::exchange(m_listener, nullptr);
    if (m_pings)
        m_pings->stop();
    // The sockets are destroyed later, from the event loop; their destroyed handlers then find
    // nothing to remove from the set but still lower m_connections.
    for (QTcpSocket* socket : std::exchange(m_reading, {})) {
        socket->abort();
        socket->deleteLater();
    }
    const bool hadViewers = !m_viewers.isEmpty();
    for (const Viewer& viewer : std::exchange(m_viewers, {})) {
        // Without this, each closing socket would call drop(). The owner gets one
        // viewersChanged(0) at the end instead.
        viewer.socket->disconnect(this);
        dismiss(viewer.socket, QWebSocketProtocol::CloseCodeGoingAway);
    }
    // A viewer that connects after a restart gets no state until publish() has been called again.
    m_state.clear();
    if (hadViewers)
        Q_EMIT viewersChanged(0);
}

void ViewerServer::setSecret(const QByteArray& secret) {
    // Set first, so that requests and handshakes still under way are judged by the new secret in
    // route() and admitViewers().
    m_secret = secret;
    if (m_viewers.isEmpty())
        return;
    for (const Viewer& viewer : std::exchange(m_viewers, {})) {
        viewer.socket->disconnect(this);
        dismiss(viewer.socket, ViewerMessages::forgotten);
    }
    Q_EMIT viewersChanged(0);
}

void ViewerServer::publish(const QByteArray& state) {
    m_state = QString::fromUtf8(state);
    // keys() is a copy, which the loop needs because send() may drop a viewer and so change
    // m_viewers.
    for (const quint64 id : m_viewers.keys())
        send(id, m_state);
}

void ViewerServer::answer(quint64 viewer, const QByteArray& message) {
    // The viewer may have gone between its command and this answer, and send() requires an entry
    // that exists.
    if (m_viewers.contains(viewer))
        send(viewer, QString::fromUtf8(message));
}

void ViewerServer::admit(QTcpSocket* socket) {
    // A connection over the limit is turned away before it is counted, so the destroyed handler
    // below, which counts down, is not attached to it.
    if (m_connections >= m_limits.connections) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    ++m_connections;
    // Not the listener's child, which it is by default: a connection outlives the listener until it is
    // closed properly.
    socket->setParent(this);
    // Stays in the set while an answer is being sent too, until upgrade() or its destruction, so
    // stop() also aborts connections that are being answered.
    m_reading.insert(socket);
    socket->setReadBufferSize(headBuffer);
    // The count follows the socket object's life, not the request's, so a connection that became a
    // viewer goes on using one of the places.
    connect(socket, &QObject::destroyed, this, [this, socket] {
        m_reading.remove(socket);
        --m_connections;
    });
    connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    // Whatever the client does, the connection ends by this time unless it has become a viewer.
    auto* timer = new QTimer(socket);
    timer->setObjectName(QString::fromLatin1(headTimerName));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    // Started once and not restarted by respond(): with the default of 5000 ms, the request's
    // arrival and the taking of the answer share those 5 seconds.
    timer->start(m_limits.headTimeout);
    connect(socket, &QIODevice::readyRead, this, [this, socket] { readHead(socket); });
    // Bytes that came in before readyRead was connected would not be announced again.
    if (socket->bytesAvailable() > 0)
        readHead(socket);
}

void ViewerServer::readHead(QTcpSocket* socket) {
    // Peeking leaves the bytes in the buffer for the handshake in upgrade(). An incomplete head is
    // therefore parsed again from its start when more arrives.
    const HttpRequestHead head = HttpRequestHead::read(socket->peek(headBuffer));
    if (head.status == HttpRequestHead::Status::Incomplete)
        return;
    // One request a connection: what follows it is never read.
    disconnect(socket, &QIODevice::readyRead, this, nullptr);
    // Any other status is the number of an HTTP error and goes out as such.
    if (head.status == HttpRequestHead::Status::Complete)
        route(socket, head);
    else
        respond(socket, int(head.status));
}

void ViewerServer::route(QTcpSocket* socket, const HttpRequestHead& head) {
    // The secret's length is no secret; where a wrong one differs must not show in the time taken.
    const QByteArrayView path = head.path;
    const qsizetype length = m_secret.size();
    // With a secret of 22 characters, "/<secret>/live" has 28: sliced(1, 22) is the secret and
    // sliced(23) leaves "/live". The size test keeps both slices within the path.
    const bool paired = path.size() > length && ViewerSecret::matches(m_secret, path.sliced(1, length));
    const QByteArrayView rest = paired ? path.sliced(1 + length) : QByteArrayView();
    if (!paired || (!rest.isEmpty() && rest != "/live"))
        return respond(socket, 404);
    // Checked after the secret, so a POST to a wrong address gets 404 and not 405.
    if (head.method != "GET")
        return respond(socket, 405);
    if (!rest.isEmpty())
        return head.upgradesToWebSocket() ? upgrade(socket) : respond(socket, 400);
    // The same nonce must go into the page and its policy, or the browser refuses the page's
    // script and style. m_page keeps its placeholder for the next answer.
    const QByteArray nonce = ViewerPage::nonce();
    respond(socket, 200, ViewerPage::withNonce(m_page, nonce),
            ViewerPage::securityPolicy(nonce, head.field("host")));
}

void ViewerServer::respond(QTcpSocket* socket, int status, const QByteArray& body,
                           const QByteArray& securityPolicy) {
    // An answer without a body gets no Content-Type, and one without a policy of its own gets a
    // policy that forbids everything.
    QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    if (!body.isEmpty())
        answer += "Content-Type: text/html; charset=utf-8\r\n";
    if (status == 405)
        answer += "Allow: GET\r\n";
    answer += "Content-Length: " + QByteArray::number(body.size()) +
              "\r\n"
              "Cache-Control: no-store\r\n"
              "Content-Security-Policy: " +
              (securityPolicy.isEmpty() ? "default-src 'none'; frame-ancestors 'none'"_ba : securityPolicy) +
              "\r\n"
              "X-Content-Type-Options: nosniff\r\n"
              "Referrer-Policy: no-referrer\r\n"
              "Connection: close\r\n\r\n" +
              body;
    // The request is not read: the client's further bytes are dropped with the connection.
    socket->write(answer);
    // Closes only after the pending bytes are written; the disconnected signal then deletes the
    // socket.
    socket->disconnectFromHost();
}

void ViewerServer::upgrade(QTcpSocket* socket) {
    // Undoes what admit() set up for a short request: stop() no longer aborts the socket, the
    // timer no longer ends it, and a disconnect no longer deletes it behind the WebSocket's back.
    // The destroyed handler stays, for the count.
    m_reading.remove(socket);
    delete socket->findChild<QTimer*>(QString::fromLatin1(headTimerName), Qt::FindDirectChildrenOnly);
    disconnect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    socket->setReadBufferSize(viewerBuffer);
    // The handshake is still in the socket's buffer (it was only peeked at): Qt's WebSocket server reads it,
    // answers it, and gives up on a client that does not finish it in time.
    m_handshakes->handleConnection(socket);
}

void ViewerServer::admitViewers() {
    while (QWebSocket* socket = m_handshakes->nextPendingConnection()) {
        socket->setParent(this);
        const QByteArray path = socket->requestUrl().path(QUrl::FullyEncoded).toLatin1();
        // The secret may have been renewed while the handshake was under way.
        const bool paired = path.size() > m_secret.size() &&
                            ViewerSecret::matches(m_secret, QByteArrayView(path).sliced(1, m_secret.size()));
        // stop() does not reach a handshake under way, so one that finishes after it is turned
        // away here.
        if (!m_listener || !paired) {
            dismiss(socket, paired ? QWebSocketProtocol::CloseCodeGoingAway : ViewerMessages::forgotten);
            continue;
        }
        if (m_viewers.size() >= m_limits.viewers) {
            dismiss(socket, ViewerMessages::tooManyViewers);
            continue;
        }
        socket->setMaxAllowedIncomingFrameSize(quint64(m_limits.messageSize));
        socket->setMaxAllowedIncomingMessageSize(quint64(m_limits.messageSize));
        socket->setReadBufferSize(viewerBuffer);
        // Numbers are not reused, not even after a restart, so a late answer() cannot reach a
        // different viewer.
        const quint64 id = ++m_lastViewer;
        Viewer viewer{socket, {}, {}, 0};
        viewer.heard.start();
        viewer.window.start();
        m_viewers.insert(id, viewer);
        connect(socket, &QWebSocket::textMessageReceived, this,
                [this, id](const QString& text) { hear(id, text); });
        // The page sends only text, so a binary message ends the connection.
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this, id] { drop(id); });
        connect(socket, &QWebSocket::pong, this, [this, id] {
            if (m_viewers.contains(id))
                m_viewers[id].heard.restart();
        });
        connect(socket, &QWebSocket::disconnected, this, [this, id] { drop(id); });
        // Comes after the insertion and the connections, since send() looks the viewer up and may
        // drop it.
        if (!m_state.isEmpty())
            send(id, m_state);
        Q_EMIT viewersChanged(int(m_viewers.size()));
    }
}

void ViewerServer::hear(quint64 id, const QString& text) {
    if (!m_viewers.contains(id))
        return;
    // The reference is not used after drop() or send(), either of which may erase the entry.
    Viewer& viewer = m_viewers[id];
    viewer.heard.restart();
    // The count starts afresh with the first message after a full second. With the default limit
    // of 20, the 21st message within one window drops the viewer; messages that cannot be read
    // count too.
    if (viewer.window.elapsed() >= 1000) {
        viewer.window.restart();
        viewer.messages = 0;
    }
    if (++viewer.messages > m_limits.messagesPerSecond)
        return drop(id);
    const std::optional<ViewerMessages::Request> request = ViewerMessages::readRequest(text);
    if (!request)
        return;
    if (request->type == ViewerMessages::Request::Type::Ping)
        send(id, QString::fromUtf8(ViewerMessages::pong(request->id, m_now())));
    else
        Q_EMIT commandRequested(id, request->id, *request->command);
}

void ViewerServer::send(quint64 id, const QString& message) {
    // The id must be in m_viewers: for an unknown one value() returns an entry without a socket.
    QWebSocket* socket = m_viewers.value(id).socket;
    // A viewer that does not keep up (a phone gone to sleep, a stalled network) is let go, not buffered for.
    if (socket->bytesToWrite() > m_limits.backlog)
        return drop(id);
    socket->sendTextMessage(message);
}

void ViewerServer::pingViewers() {
    for (const quint64 id : m_viewers.keys()) {
        // With the default limits, a viewer silent from the start is pinged at 10 and 20 seconds
        // and dropped at 30, the first round past 25. A text message or a pong restarts the time.
        if (m_viewers[id].heard.elapsed() > m_limits.silenceLimit.count())
            drop(id);
        else
            m_viewers[id].socket->ping();
    }
}

void ViewerServer::dismiss(QWebSocket* socket, int code) {
    // The socket must be out of m_viewers and have no connections to this object by now, as
    // nothing here updates the count of viewers.
    connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    socket->close(QWebSocketProtocol::CloseCode(code));
    // A client that does not answer the closing handshake is cut off.
    QTimer::singleShot(dismissalGrace, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
}

void ViewerServer::drop(quint64 id) {
    // A second call for the same viewer does nothing.
    const auto found = m_viewers.constFind(id);
    if (found == m_viewers.cend())
        return;
    QWebSocket* socket = found->socket;
    m_viewers.erase(found);
    // Comes before abort(), whose disconnected signal would otherwise lead back here.
    socket->disconnect(this);
    socket->abort();
    // Not deleted at once, because drop() may be running inside one of this socket's own signals.
    socket->deleteLater();
    Q_EMIT viewersChanged(int(m_viewers.size()));
}
