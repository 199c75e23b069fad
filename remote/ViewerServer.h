#pragma once

#include "remote/ViewerControl.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <chrono>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;
struct HttpRequestHead;

// The viewer page's server, on a thread of its own so that nothing a client does can hold up the window.
// It answers GET for the page at "/<secret>" and turns "/<secret>/live" into the page's WebSocket;
// anything else gets a plain 404. Every client is bounded: the size of what it sends, how long it may
// take, how much it may leave unread, and how many clients there are at once.
// Its functions run on its thread; the owner calls them through queued invocations.
class ViewerServer : public QObject {
    Q_OBJECT
public:
    struct Limits {
        // For a request's head to arrive, and for the answer to be taken.
        std::chrono::milliseconds headTimeout{5000};
        std::chrono::milliseconds pingInterval{10000};
        // A viewer that answers nothing, not even a ping, for this long is dropped.
        std::chrono::milliseconds silenceLimit{25000};
        int viewers = 8;
        // Open connections of any kind, viewers included.
        int connections = 32;
        // Bytes a viewer may leave unread before it is dropped as too slow.
        qint64 backlog = 256 * 1024;
        int messagesPerSecond = 20;
        qint64 messageSize = 4096;
    };

    // `now` is Pacewell's monotonic clock, in seconds, read on the server's thread for the page's pings.
    ViewerServer(Limits limits, std::function<double()> now);
    ~ViewerServer() override;

    // Listens on every address at `port` (0: any free one), serving `page` (ViewerPage::document()) to
    // whoever knows `secret`.
    void start(quint16 port, const QByteArray& secret, const QByteArray& page);
    // Closes every connection and stops listening.
    void stop();
    // From now on only `secret` opens the page; the viewers of the old one are sent away.
    void setSecret(const QByteArray& secret);
    // The state message every viewer gets now and on connecting.
    void publish(const QByteArray& state);
    // Sends `message` to one viewer, if it is still there.
    void answer(quint64 viewer, const QByteArray& message);

Q_SIGNALS:
    void listening(quint16 port);
    void failed(QAbstractSocket::SocketError error);
    void viewersChanged(int count);
    // A viewer asked for `command`; `request` is the page's number for it, to be answered.
    void commandRequested(quint64 viewer, qint64 request, ViewerCommand command);

private:
    struct Viewer {
        QWebSocket* socket;
        QElapsedTimer heard;
        QElapsedTimer window; // the current second of the message count
        int messages = 0;
    };

    void admit(QTcpSocket* socket);
    void readHead(QTcpSocket* socket);
    void route(QTcpSocket* socket, const HttpRequestHead& head);
    void respond(QTcpSocket* socket, int status, const QByteArray& body = {},
                 const QByteArray& securityPolicy = {});
    void upgrade(QTcpSocket* socket);
    void admitViewers();
    void hear(quint64 id, const QString& text);
    void send(quint64 id, const QString& message);
    void pingViewers();
    void dismiss(QWebSocket* socket, int code);
    void drop(quint64 id);

    Limits m_limits;
    std::function<double()> m_now;
    QByteArray m_secret;
    QByteArray m_page;
    QString m_state;
    QTcpServer* m_listener = nullptr;
    QWebSocketServer* m_handshakes = nullptr;
    QTimer* m_pings = nullptr;
    QSet<QTcpSocket*> m_reading; // connections whose request is still arriving
    QHash<quint64, Viewer> m_viewers;
    quint64 m_lastViewer = 0;
    int m_connections = 0;
};
