/*
 * Runs the viewer page's server on a thread of its own and keeps it in step with the preferences
 * and the feed. A preference change leads to apply, which starts, restarts or stops serving, or to
 * publish, which sends the server a finished message; a feed change leads to publish as well.
 * Calls to the server are queued to its thread, and its signals come back queued to this object's
 * thread, so the status and the serving flags are touched on one side and need no lock.
 */
#include "remote/ViewerService.h"

#include "library/ResumeOn.h"

#include "platform/Preferences.h"
#include "remote/ViewerFeed.h"
#include "remote/ViewerMessages.h"
#include "remote/ViewerPage.h"

#include <QCoreApplication>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

// Runs `call` on the server's thread, after every call asked for before it.
template <typename Call>
void ViewerService::onServer(Call call) {
    // The pointer is copied so that the lambda reads no member from the other thread. With
    // m_server as context, Qt drops a call still pending when the server is deleted. Callers make
    // sure first that m_server exists.
    QMetaObject::invokeMethod(
        m_server, [server = m_server, call = std::move(call)] { call(*server); }, Qt::QueuedConnection);
}

ViewerService::ViewerService(Preferences& preferences, ViewerFeed& feed, ViewerControl control,
                             ViewerSecret secret, std::function<double()> serverClock,
                             ViewerServer::Limits limits, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_feed(feed), m_control(std::move(control)),
      m_secret(std::move(secret)), m_limits(limits), m_serverClock(std::move(serverClock)) {
    m_thread.setObjectName(u"Viewer server"_s);
    follow(preferences);
    // Once the event loop runs, so that the window's first frame never waits for the server.
    QTimer::singleShot(0, this, &ViewerService::apply);
}

ViewerService::~ViewerService() {
    if (!m_server)
        return;
    // The server closes its connections as it goes, on its own thread.
    m_thread.quit();
    // Destroying a QThread that still runs aborts the program, so the member may only go once the
    // thread has ended.
    m_thread.wait();
}

void ViewerService::follow(Preferences& preferences) {
    connect(&preferences, &Preferences::changed, this, [this](Preferences::Key key) {
        if (key == Preferences::Key::ViewerEnabled || key == Preferences::Key::ViewerPort)
            apply();
        else if (key == Preferences::Key::ViewerControl)
            publish();
    });
    connect(&m_feed, &ViewerFeed::changed, this, &ViewerService::publish);
}

QUrl ViewerService::address(const QHostAddress& host) const {
    QUrl url;
    url.setScheme(u"http"_s);
    url.setHost(host.toString());
    url.setPort(m_status.port.value_or(m_servingPort));
    url.setPath(u"/"_s + QString::fromLatin1(m_secretValue));
    return url;
}

void ViewerService::forgetDevices() {
    m_secret.renew();
    m_secretValue = m_secret.value();
    if (m_server)
        onServer([secret = m_secretValue](ViewerServer& server) { server.setSecret(secret); });
    // Emitted directly, because m_status has not changed and setStatus would stay silent, while
    // address() now gives another path.
    Q_EMIT statusChanged();
}

void ViewerService::refreshControls() {
    // With control off m_controlsSent is empty and would differ from every state, so the
    // preference is asked first.
    if (m_serving && m_preferences.viewerControl() && m_control.state() != m_controlsSent)
        publish();
}

void ViewerService::apply() {
    if (!m_preferences.viewerEnabled()) {
        if (m_serving)
            stopServing();
        setStatus({});
        return;
    }
    // A failed start leaves m_serving true: another attempt takes a different port, or turning the
    // preference off and on.
    if (!m_serving || quint16(m_preferences.viewerPort()) != m_servingPort)
        startServing();
}

void ViewerService::startServing() {
    // Server, thread and connections are made once and outlive stopServing; connecting on each
    // start would handle every signal several times.
    if (!m_server) {
        m_server = new ViewerServer(m_limits, m_serverClock);
        m_server->moveToThread(&m_thread);
        connect(&m_thread, &QThread::finished, m_server, &QObject::deleteLater);
        connect(m_server, &ViewerServer::listening, this, [this](quint16 port) {
            // A report queued before stopServing can arrive after it and must not turn the status
            // on again.
            if (m_serving)
                setStatus({true, port, {}, 0});
        });
        connect(m_server, &ViewerServer::failed, this, [this](QAbstractSocket::SocketError error) {
            if (m_serving)
                setStatus({true, std::nullopt, problemWith(error, m_servingPort), 0});
        });
        connect(m_server, &ViewerServer::viewersChanged, this, [this](int count) {
            Status status = m_status;
            status.viewers = m_serving ? count : 0;
            setStatus(status);
        });
        connect(m_server, &ViewerServer::commandRequested, this, &ViewerService::carryOut);
        m_thread.start();
    }
    m_serving = true;
    m_servingPort = quint16(m_preferences.viewerPort());
    m_secretValue = m_secret.value();
    setStatus({true, std::nullopt, {}, 0});
    onServer([port = m_servingPort, secret = m_secretValue,
              page = ViewerPage::document()](ViewerServer& server) { server.start(port, secret, page); });
    publish();
}

void ViewerService::stopServing() {
    m_serving = false;
    m_controlsSent.reset();
    onServer([](ViewerServer& server) { server.stop(); });
}

void ViewerService::publish() {
    if (!m_serving)
        return;
    m_controlsSent = m_preferences.viewerControl() ? std::optional(m_control.state()) : std::nullopt;
    // The message is built here, before the call is queued, so the server's thread never reads the
    // feed.
    onServer([message = ViewerMessages::state(m_feed.current(), m_controlsSent)](ViewerServer& server) {
        server.publish(message);
    });
}

void ViewerService::carryOut(quint64 viewer, qint64 request, ViewerCommand command) {
    // The preference is checked per command, since a page may still show controls from an older
    // message. A refusal becomes a finished future, so both cases answer along the same path.
    const QFuture<ViewerOutcome> outcome =
        m_preferences.viewerControl()
            ? m_control.run(command)
            : QtFuture::makeReadyFuture(
                  ViewerOutcome{false, tr("Control from paired devices is off in Pacewell's settings.")});
    resumeOn(this, outcome, [this, viewer, request](const ViewerOutcome& answered) {
        onServer([viewer, message = ViewerMessages::answer(request, answered)](ViewerServer& server) {
            server.answer(viewer, message);
        });
    });
}

void ViewerService::setStatus(const Status& status) {
    // A field added to Status has to join this comparison, or its changes go unannounced.
    if (status.on == m_status.on && status.port == m_status.port && status.problem == m_status.problem &&
        status.viewers == m_status.viewers)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

QString ViewerService::problemWith(QAbstractSocket::SocketError error, quint16 port) const {
    switch (error) {
    case QAbstractSocket::AddressInUseError:
        return tr("Another program is already using port %1. Choose another port.").arg(port);
    case QAbstractSocket::SocketAccessError:
        return tr("Pacewell may not use port %1. Choose a port from 1024 up.").arg(port);
    default:
        return tr("The page could not be served on port %1.").arg(port);
    }
}
