#pragma once

#include "library/MonotonicClock.h"
#include "remote/ViewerFeed.h"
#include "remote/ViewerService.h"
#include "tests/remote/RemoteFixture.h"
#include "ui/timer/TimerPanel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QWebSocket>
#include <memory>

// Limits short enough for a test to see them act.
inline ViewerServer::Limits quickLimits() {
    ViewerServer::Limits limits;
    limits.headTimeout = std::chrono::milliseconds(400);
    limits.pingInterval = std::chrono::milliseconds(150);
    limits.silenceLimit = std::chrono::milliseconds(600);
    return limits;
}

// A page's WebSocket, keeping what it was sent.
struct ViewerClient {
    QWebSocket socket;
    QList<QJsonObject> messages;
    std::optional<int> closeCode;

    ViewerClient() {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& text) {
            messages << QJsonDocument::fromJson(text.toUtf8()).object();
        });
        QObject::connect(&socket, &QWebSocket::disconnected, [this] { closeCode = int(socket.closeCode()); });
    }
    // Opens `url`; true once the handshake is done.
    bool open(const QUrl& url) {
        socket.open(url);
        return QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState || closeCode; },
                               5000) &&
               socket.state() == QAbstractSocket::ConnectedState;
    }
    bool closed(int timeout = 5000) {
        return QTest::qWaitFor([&] { return closeCode.has_value(); }, timeout);
    }
    // The messages of `type` received so far.
    QList<QJsonObject> ofType(const QString& type) const {
        QList<QJsonObject> found;
        for (const QJsonObject& message : messages)
            if (message.value(QStringLiteral("type")).toString() == type)
                found << message;
        return found;
    }
    // Waits for the `count`th message of `type`.
    std::optional<QJsonObject> await(const QString& type, qsizetype count = 1, int timeout = 5000) {
        if (!QTest::qWaitFor([&] { return ofType(type).size() >= count; }, timeout))
            return std::nullopt;
        return ofType(type).at(count - 1);
    }
    void send(const QJsonObject& message) {
        socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    }
};

// What a raw TCP client got for `request`: everything the server sent before it closed, and whether it
// closed within `timeout`.
struct Exchange {
    QByteArray answer;
    bool closed = false;

    QByteArray statusLine() const { return answer.left(answer.indexOf("\r\n")); }
    QByteArray field(const QByteArray& name) const {
        for (const QByteArray& line : answer.left(answer.indexOf("\r\n\r\n")).split('\n'))
            if (line.toLower().startsWith(QByteArray(name.toLower() + ':')))
                return line.mid(name.size() + 1).trimmed();
        return {};
    }
    QByteArray body() const { return answer.mid(answer.indexOf("\r\n\r\n") + 4); }
};

inline Exchange exchange(quint16 port, const QByteArray& request, int timeout = 5000) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(5000))
        return {};
    socket.write(request);
    Exchange result;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { result.answer += socket.readAll(); });
    result.closed =
        QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, timeout);
    result.answer += socket.readAll();
    return result;
}

// The viewer's service on a window: its feed, the page's command route through the remote's playback
// control, and the server on its own thread as in the program.
struct ViewerParts {
    std::unique_ptr<ViewerFeed> feed;
    std::unique_ptr<PlaybackControl> playback;
    std::unique_ptr<ViewerService> service;

    // Serves on `port` of `preferences` once the preference is on, showing the face of the window's clock.
    void attach(Store& store, MainWindow& window, Preferences& preferences, ViewerServer::Limits limits) {
        feed = std::make_unique<ViewerFeed>(window.timerPanel()->presenter(), store);
        playback = std::make_unique<PlaybackControl>(store, window.actions());
        service = std::make_unique<ViewerService>(preferences, *feed, ViewerControl::over(*playback, store),
                                                  ViewerSecret(ViewerSecret::pathBeside(preferences.path())),
                                                  &MonotonicClock::now, limits);
        QObject::connect(&window.actions(), &WindowActions::refreshed, service.get(),
                         &ViewerService::refreshControls);
    }
    bool serving() const {
        return QTest::qWaitFor([&] { return service->status().port.has_value(); }, 5000);
    }
    quint16 port() const { return *service->status().port; }
    QByteArray secret() const { return page().path().mid(1).toLatin1(); }
    QUrl page() const { return service->address(QHostAddress(QHostAddress::LocalHost)); }
    QUrl live() const {
        QUrl url = page();
        url.setScheme(QStringLiteral("ws"));
        url.setPath(url.path() + QStringLiteral("/live"));
        return url;
    }
};

// The remote's window, on a fake clock, with the viewer's service on a free port of the loopback interface.
struct ViewerFixture : RemoteFixture, ViewerParts {
    explicit ViewerFixture(ViewerServer::Limits limits = quickLimits(), bool control = false) {
        preferences->setValue(Preferences::Key::ViewerPort, 0);
        preferences->setValue(Preferences::Key::ViewerControl, control);
        preferences->setValue(Preferences::Key::ViewerEnabled, true);
        attach(*store, *window, *preferences, limits);
        if (!serving())
            qFatal("the viewer did not start");
    }

    QByteArray get(const QByteArray& path) const {
        return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    }
    // The first viewer's latest state once it says `stateLabel`.
    static std::optional<QJsonObject> stateOnceItSays(ViewerClient& client, const QString& stateLabel) {
        if (!QTest::qWaitFor(
                [&] {
                    const QList<QJsonObject> states = client.ofType(QStringLiteral("state"));
                    return !states.isEmpty() &&
                           states.last().value(QStringLiteral("stateLabel")).toString() == stateLabel;
                },
                5000))
            return std::nullopt;
        return client.ofType(QStringLiteral("state")).last();
    }
};
