/*
 * Runs chromium as a child process and drives it over a WebSocket, with calls that block the
 * caller while Qt's event loop keeps running. The constructor launches the process;
 * connectToBrowser() then reads the port from the profile, opens the socket, attaches to a page
 * and keeps its session id, which call() puts on later commands. send() waits until receive() has
 * stored the answer with its id in m_answers, while messages without an id may add to m_problems.
 * evaluate(), waitFor() and screenshot() build on call(). A failed start leaves m_session empty
 * and the reason in m_problem.
 */
#include "tests/browser/HeadlessChromium.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTest>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

QString HeadlessChromium::executable() {
    return QStandardPaths::findExecutable(u"chromium"_s);
}

HeadlessChromium::HeadlessChromium(const QUrl& url, QSize size) {
    // Connected before the socket opens, so that no answer can arrive unheard.
    QObject::connect(&m_socket, &QWebSocket::textMessageReceived,
                     [this](const QString& text) { receive(text); });
    // Port 0 lets the browser pick a free port, so several can run side by side;
    // connectToBrowser() learns which one from the profile. The folder name "profile" here must
    // match the path it reads there.
    QStringList arguments = {u"--headless"_s,
                             u"--disable-gpu"_s,
                             u"--disable-quic"_s,
                             u"--no-first-run"_s,
                             u"--no-default-browser-check"_s,
                             u"--disable-background-networking"_s,
                             u"--disable-component-update"_s,
                             u"--disable-sync"_s,
                             u"--disable-extensions"_s,
                             u"--mute-audio"_s,
                             u"--disable-breakpad"_s,
                             u"--user-data-dir="_s + m_profile.filePath(u"profile"_s),
                             u"--remote-debugging-port=0"_s,
                             u"--window-size=%1,%2"_s.arg(size.width()).arg(size.height()),
                             url.toString()};
    // The sandbox refuses to run as root, as CI runs; anyone else keeps it.
    if (geteuid() == 0)
        arguments.prepend(u"--no-sandbox"_s);
    // The browser's settings, cache and data go under the temporary folder instead of the user's
    // home. QProcess takes the environment, the redirections and the modifier at start(), so all
    // of them are set before it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : {u"HOME"_s, u"XDG_CONFIG_HOME"_s, u"XDG_CACHE_HOME"_s, u"XDG_DATA_HOME"_s})
        environment.insert(name, m_profile.filePath(u"home"_s));
    environment.remove(u"DBUS_SESSION_BUS_ADDRESS"_s);
    m_process.setProcessEnvironment(environment);
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.setStandardErrorFile(m_profile.filePath(u"chromium.log"_s));
    // A group of its own, so that its helpers go with it; and it goes when this process does, even on a
    // crash.
    m_process.setChildProcessModifier([] {
        ::setsid();
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    m_process.start(executable(), arguments);
    if (!m_process.waitForStarted(10000)) {
        m_problem = u"chromium did not start: "_s + m_process.errorString();
        return;
    }
    // The result needs no check here: a failure has set m_problem, and started() goes by
    // m_session.
    connectToBrowser();
}

// The process id serves as the group id because setsid() made the browser the leader of its group;
// the negative number signals the whole group. Members are destroyed only after this body,
// m_profile last as it is declared first, so the waits here come before the folder's removal.
HeadlessChromium::~HeadlessChromium() {
    m_socket.abort();
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The whole group the browser leads: its zygotes, renderers and crash handler with it.
    const pid_t group = pid_t(m_process.processId());
    ::kill(-group, SIGTERM);
    // Five seconds to end by itself after SIGTERM, then SIGKILL; the second wait collects the
    // killed process.
    if (!m_process.waitForFinished(5000))
        ::kill(-group, SIGKILL);
    m_process.waitForFinished(5000);
    // Its helpers may outlast it for a moment; the profile goes once they have.
    (void)QTest::qWaitFor([group] { return ::kill(-group, 0) != 0; }, 5000);
}

bool HeadlessChromium::connectToBrowser() {
    // The browser writes its port and its own endpoint into the profile once it listens.
    QFile portFile(m_profile.filePath(u"profile/DevToolsActivePort"_s));
    // The file may exist before it has content, so its size is awaited too.
    if (!QTest::qWaitFor([&] { return portFile.exists() && portFile.size() > 0; }, 30000) ||
        !portFile.open(QIODevice::ReadOnly)) {
        m_problem = u"chromium opened no DevTools port"_s;
        return false;
    }
    const QList<QByteArray> lines = portFile.readAll().split('\n');
    if (lines.size() < 2) {
        m_problem = u"chromium's DevTools port file is unreadable"_s;
        return false;
    }
    m_socket.open(QUrl(u"ws://127.0.0.1:"_s + QString::fromLatin1(lines[0].trimmed()) +
                       QString::fromLatin1(lines[1].trimmed())));
    if (!QTest::qWaitFor([&] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 10000)) {
        m_problem = u"no connection to chromium's DevTools"_s;
        return false;
    }
    QString page;
    (void)QTest::qWaitFor(
        [&] {
            // Asked without a session, so the browser itself answers. Its page may not be listed
            // at once, hence the repeated question; if several are listed, the last one is taken.
            const std::optional<QJsonObject> targets = send(u"Target.getTargets"_s, {}, {}, 5000);
            for (const QJsonValue target : targets.value_or(QJsonObject()).value(u"targetInfos"_s).toArray())
                if (target[u"type"_s].toString() == u"page"_s)
                    page = target[u"targetId"_s].toString();
            return !page.isEmpty();
        },
        10000);
    // With "flatten", the page's messages share this one socket and are told apart by a top-level
    // "sessionId", which send() adds.
    const std::optional<QJsonObject> attached =
        send(u"Target.attachToTarget"_s, {{u"targetId"_s, page}, {u"flatten"_s, true}}, {}, 10000);
    m_session = attached.value_or(QJsonObject()).value(u"sessionId"_s).toString();
    if (m_session.isEmpty()) {
        m_problem = u"no page in chromium to attach to"_s;
        return false;
    }
    // Without these two the browser sends none of the events that receive() collects as problems.
    call(u"Runtime.enable"_s);
    call(u"Log.enable"_s);
    return true;
}

std::optional<QJsonObject> HeadlessChromium::call(const QString& method, const QJsonObject& params,
                                                  int timeout) {
    return send(method, params, m_session, timeout);
}

// Sends one command and waits for its answer. The id pairs them, so answers may come in any order,
// and take() removes the one used. A timeout or an "error" gives nullopt; a command that succeeds
// with nothing to report gives an empty object, which still counts as success.
std::optional<QJsonObject> HeadlessChromium::send(const QString& method, const QJsonObject& params,
                                                  const QString& session, int timeout) {
    const int id = ++m_lastId;
    QJsonObject message{{u"id"_s, id}, {u"method"_s, method}, {u"params"_s, params}};
    if (!session.isEmpty())
        message.insert(u"sessionId"_s, session);
    m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    if (!QTest::qWaitFor([&] { return m_answers.contains(id); }, timeout))
        return std::nullopt;
    const QJsonObject answer = m_answers.take(id);
    if (answer.contains(u"error"_s))
        return std::nullopt;
    return answer.value(u"result"_s).toObject();
}

// A message with an "id" answers a command; one without is an event. Text that is not a JSON
// object parses to an empty one and is ignored.
void HeadlessChromium::receive(const QString& text) {
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    if (message.contains(u"id"_s)) {
        m_answers.insert(message.value(u"id"_s).toInt(), message);
        return;
    }
    const QString method = message.value(u"method"_s).toString();
    const QJsonObject params = message.value(u"params"_s).toObject();
    if (method == u"Runtime.exceptionThrown"_s)
        m_problems << params[u"exceptionDetails"_s][u"exception"_s][u"description"_s].toString();
    else if (method == u"Log.entryAdded"_s && params[u"entry"_s][u"level"_s].toString() == u"error"_s)
        m_problems << params[u"entry"_s][u"text"_s].toString();
}

// There are two "result" levels: the command's, taken off by send(), and the expression's, whose
// "value" is returned. A thrown exception or a rejected promise gives nullopt.
std::optional<QJsonValue> HeadlessChromium::evaluate(const QString& expression, int timeout) {
    const std::optional<QJsonObject> result =
        call(u"Runtime.evaluate"_s,
             {{u"expression"_s, expression}, {u"returnByValue"_s, true}, {u"awaitPromise"_s, true}}, timeout);
    if (!result || result->contains(u"exceptionDetails"_s))
        return std::nullopt;
    return result->value(u"result"_s).toObject().value(u"value"_s);
}

// A failed evaluation counts as not yet true and is tried again. The expression must give a real
// boolean: toBool() turns a number or a string into false.
bool HeadlessChromium::waitFor(const QString& expression, int timeout) {
    return QTest::qWaitFor([&] { return evaluate(expression, timeout).value_or(false).toBool(); }, timeout);
}

// The PNG has twice `size` in pixels each way: 390 by 844 gives 780 by 1688. An answer without
// image data writes no bytes and so returns false.
bool HeadlessChromium::screenshot(const QString& path, QSize size, const QString& scheme) {
    if (!call(u"Emulation.setDeviceMetricsOverride"_s, {{u"width"_s, size.width()},
                                                        {u"height"_s, size.height()},
                                                        {u"deviceScaleFactor"_s, 2},
                                                        {u"mobile"_s, true}}) ||
        !call(u"Emulation.setEmulatedMedia"_s,
              {{u"features"_s,
                QJsonArray{QJsonObject{{u"name"_s, u"prefers-color-scheme"_s}, {u"value"_s, scheme}}}}}))
        return false;
    // The page fits its clock to the new size on the resize event; give it a frame to do so.
    evaluate(u"new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))"_s);
    const std::optional<QJsonObject> shot = call(u"Page.captureScreenshot"_s, {{u"format"_s, u"png"_s}});
    if (!shot)
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray::fromBase64(shot->value(u"data"_s).toString().toLatin1())) > 0;
}
