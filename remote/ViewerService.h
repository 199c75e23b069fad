#pragma once

#include "remote/ViewerControl.h"
#include "remote/ViewerSecret.h"
#include "remote/ViewerServer.h"

#include <QHostAddress>
#include <QObject>
#include <QThread>
#include <QUrl>
#include <functional>
#include <optional>

class Preferences;
class ViewerFeed;

// The viewer page on other devices, as the window sees it: on while the preference says so, off when it
// is turned off and when Pacewell quits. It hands the feed's snapshots to the server on its own thread,
// and carries the page's commands, when control is allowed, to the window and its answers back.
class ViewerService : public QObject {
    Q_OBJECT
public:
    struct Status {
        bool on = false;
        // While serving: the port it listens on.
        std::optional<quint16> port;
        // Why it does not serve although it is on, as one sentence; empty otherwise.
        QString problem;
        int viewers = 0;
    };

    // `secret` keeps the pairing; `serverClock` is the clock `feed` reads, callable from any thread.
    ViewerService(Preferences& preferences, ViewerFeed& feed, ViewerControl control, ViewerSecret secret,
                  std::function<double()> serverClock, ViewerServer::Limits limits = {},
                  QObject* parent = nullptr);
    ~ViewerService() override;

    Status status() const { return m_status; }
    // The page's address on `host`, once served.
    QUrl address(const QHostAddress& host) const;
    // False when the pairing could not be written down, so that it ends when Pacewell quits.
    bool pairingKept() const { return m_secret.isKept(); }
    // A new secret: the devices paired so far lose the page and must scan the new address.
    void forgetDevices();

public Q_SLOTS:
    // The window's commands may have changed whether they are allowed.
    void refreshControls();

Q_SIGNALS:
    void statusChanged();

private:
    void follow(Preferences& preferences);
    void apply();
    void startServing();
    void stopServing();
    void publish();
    void carryOut(quint64 viewer, qint64 request, ViewerCommand command);
    void setStatus(const Status& status);
    QString problemWith(QAbstractSocket::SocketError error, quint16 port) const;
    template <typename Call>
    void onServer(Call call);

    Preferences& m_preferences;
    ViewerFeed& m_feed;
    ViewerControl m_control;
    ViewerSecret m_secret;
    QByteArray m_secretValue; // read when first served
    ViewerServer::Limits m_limits;
    std::function<double()> m_serverClock;
    QThread m_thread;
    ViewerServer* m_server = nullptr; // lives on m_thread
    bool m_serving = false;
    quint16 m_servingPort = 0; // the port asked for while serving
    std::optional<ViewerControlState> m_controlsSent;
    Status m_status;
};
