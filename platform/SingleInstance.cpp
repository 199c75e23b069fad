#include "platform/SingleInstance.h"

#include "library/ResumeOn.h"
#include "platform/BuildInfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString activateCommand = u"activate"_s;
const QString openCommand = u"open"_s;
const QString pathKey = u"path"_s;
constexpr int connectTimeoutMs = 500;

QByteArray requestLine(const QJsonObject& message) {
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// Drops a client at once, whatever it still sends or waits for.
void drop(QLocalSocket* socket) {
    socket->abort();
    socket->deleteLater();
}

} // namespace

SingleInstance::SingleInstance(QString libraryPath, QString runtimeFolder, std::chrono::milliseconds patience,
                               QObject* parent)
    : QObject(parent), m_libraryPath(std::move(libraryPath)), m_runtimeFolder(std::move(runtimeFolder)),
      m_patience(patience) {
    setHandler(activateCommand, [this](const QJsonObject&) {
        Q_EMIT activationRequested();
        return QtFuture::makeReadyFuture(QJsonObject());
    });
    // A relative path would be taken against this process's folder, not the sender's: ignored.
    setHandler(openCommand, [this](const QJsonObject& request) {
        if (const QString path = request.value(pathKey).toString(); QDir::isAbsolutePath(path))
            Q_EMIT openRequested(path);
        return QtFuture::makeReadyFuture(QJsonObject());
    });
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultRuntimeFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

QString SingleInstance::socketPath() const {
    const QByteArray key = QFileInfo(m_libraryPath).absoluteFilePath().toUtf8();
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(m_runtimeFolder).filePath(BuildInfo::applicationId.toString() + u'-' + digest);
}

QString SingleInstance::blockedMessage() {
    return QCoreApplication::translate("SingleInstance",
                                       "Pacewell is already open on this library. Switch to its window.");
}

SingleInstance::Role SingleInstance::start(const std::optional<QString>& file) {
    // Without a library location there is nothing to keep to one process: the library says why it fails.
    if (m_libraryPath.isEmpty())
        return Role::Primary;
    if (handOver(file))
        return Role::Secondary;
    const QFileInfo library(m_libraryPath);
    QDir().mkpath(library.absolutePath()); // a failure shows in the lock's error below
    m_lock =
        std::make_unique<QLockFile>(library.absoluteDir().filePath(u"."_s + library.fileName() + u".lock"_s));
    // Only a lock whose process has gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Role::Primary;
    const bool heldByAnother = m_lock->error() == QLockFile::LockFailedError;
    const bool elsewhere = heldByAnother && lockIsFromAnotherMachine();
    m_lock.reset();
    // A folder that cannot hold the lock cannot hold the library either: the library reports why when it
    // loads, which says more than a false "already open".
    if (!heldByAnother)
        return Role::Primary;
    return elsewhere ? startBesideAnotherMachine(file) : waitForHolder(file);
}

bool SingleInstance::lockIsFromAnotherMachine() const {
    qint64 pid = 0;
    QString host, application;
    return m_lock->getLockInfo(&pid, &host, &application) && !host.isEmpty() &&
           host != QSysInfo::machineHostName();
}

// The other machine's lock file is left as it is: it is that machine's, and the library's own checks keep
// each machine's changes. Only this machine's starts are kept to one, by a lock no sync tool carries.
SingleInstance::Role SingleInstance::startBesideAnotherMachine(const std::optional<QString>& file) {
    QDir().mkpath(m_runtimeFolder);
    m_localLock = std::make_unique<QLockFile>(socketPath() + u".lock"_s);
    m_localLock->setStaleLockTime(0);
    if (m_localLock->tryLock(0))
        return Role::Primary;
    const bool heldHere = m_localLock->error() == QLockFile::LockFailedError;
    m_localLock.reset();
    return heldHere ? waitForHolder(file) : Role::Primary;
}

// A first start holds the lock a moment before it listens.
SingleInstance::Role SingleInstance::waitForHolder(const std::optional<QString>& file) const {
    const QDeadlineTimer patience(m_patience);
    while (!patience.hasExpired()) {
        if (handOver(file))
            return Role::Secondary;
        QThread::msleep(100);
    }
    return Role::Blocked;
}

bool SingleInstance::handOver(const std::optional<QString>& file) const {
    const QJsonObject request = file ? QJsonObject{{u"command"_s, openCommand}, {pathKey, *file}}
                                     : QJsonObject{{u"command"_s, activateCommand}};
    return ask(request, false).has_value();
}

std::optional<QJsonObject> SingleInstance::ask(const QJsonObject& request, bool awaitAnswer) const {
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(connectTimeoutMs))
        return std::nullopt;
    socket.write(requestLine(request));
    if (!socket.waitForBytesWritten(connectTimeoutMs))
        return std::nullopt;
    if (awaitAnswer) {
        const QDeadlineTimer deadline(m_requestDeadline);
        while (!socket.canReadLine() && socket.bytesAvailable() <= maxRequestSize &&
               socket.waitForReadyRead(int(deadline.remainingTime()))) {
        }
        if (socket.canReadLine())
            return QJsonDocument::fromJson(socket.readLine(maxRequestSize + 1)).object();
    }
    socket.disconnectFromServer();
    return QJsonObject();
}

void SingleInstance::setRequestDeadline(std::chrono::milliseconds deadline) {
    m_requestDeadline = deadline;
}

void SingleInstance::setHandler(const QString& command, Handler handler) {
    m_handlers.insert(command, std::move(handler));
}

void SingleInstance::listen() {
    if (m_server || (!m_lock && !m_localLock))
        return;
    QDir().mkpath(m_runtimeFolder);
    // A socket left by a crashed run: safe to remove, since this process holds the lock.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(socketPath()))
        return; // later starts cannot hand over, but the lock still keeps them off the library
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server->nextPendingConnection())
            serve(socket);
    });
}

void SingleInstance::serve(QLocalSocket* socket) {
    // The buffer stops filling one byte past the longest request, so a flood costs no memory.
    socket->setReadBufferSize(maxRequestSize + 1);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A client that says nothing, or never finishes its line, is dropped; the window never waits for it.
    QTimer::singleShot(m_requestDeadline, socket, [socket] { drop(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->canReadLine()) {
            disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
            answer(socket, socket->readLine(maxRequestSize + 1));
        } else if (socket->bytesAvailable() > maxRequestSize) {
            drop(socket);
        }
    });
}

void SingleInstance::answer(QLocalSocket* socket, const QByteArray& line) {
    const QJsonObject request = QJsonDocument::fromJson(line).object();
    const auto handler = m_handlers.constFind(request.value(u"command"_s).toString());
    // Anything not understood changes nothing and gets no answer.
    if (handler == m_handlers.constEnd()) {
        drop(socket);
        return;
    }
    // The answer may come later, once the outcome is known; the request's deadline still holds.
    resumeOn(socket, (*handler)(request), [socket](const QJsonObject& reply) {
        if (!reply.isEmpty())
            socket->write(requestLine(reply));
        socket->disconnectFromServer();
    });
}
