#include "platform/SingleInstance.h"

#include "library/ResumeOn.h"
#include "platform/BuildInfo.h"
#include "platform/ProcessLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

const QString activateCommand = u"activate"_s;
const QString openCommand = u"open"_s;
const QString pathKey = u"path"_s;
constexpr int connectTimeoutMs = 500;

QByteArray requestLine(const QJsonObject& message) {
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

// What a folder for the channel is: only a folder (not a link) of this user that no one else may enter
// keeps other users from listening in it or planting a socket there.
struct Folder {
    bool exists = false;
    QString problem; // why it is not private, as the end of a sentence; empty when it is
    bool isPrivate() const { return exists && problem.isEmpty(); }
};

QString quoted(const QString& path) {
    return u"\u201c"_s + QDir::toNativeSeparators(path) + u"\u201d"_s;
}

QString userId() {
#ifdef Q_OS_UNIX
    return QString::number(::geteuid());
#else
    return QString();
#endif
}

Folder inspect(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) {
        const int error = errno;
        return {error != ENOENT && error != ENOTDIR,
                QCoreApplication::translate("SingleInstance", "its folder %1 cannot be looked at: %2")
                    .arg(quoted(path), QString::fromLocal8Bit(std::strerror(error)))};
    }
    if (!S_ISDIR(status.st_mode))
        return {true, QCoreApplication::translate("SingleInstance", "%1 is not a folder").arg(quoted(path))};
    if (status.st_uid != ::geteuid())
        return {true, QCoreApplication::translate("SingleInstance", "its folder %1 belongs to another user")
                          .arg(quoted(path))};
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return {true, QCoreApplication::translate("SingleInstance", "other users may enter its folder %1")
                          .arg(quoted(path))};
    return {true, {}};
#else
    return {QFileInfo(path).isDir(), {}};
#endif
}

// Makes the folder when it is missing, private from the start, then says what it is.
Folder prepare(const QString& path) {
#ifdef Q_OS_UNIX
    if (!inspect(path).exists) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        ::mkdir(QFile::encodeName(path).constData(), 0700);
    }
#else
    QDir().mkpath(path);
#endif
    return inspect(path);
}

// Whether the process at the other end of `socket` runs as this user, as the system vouches.
bool peerIsThisUser(const QLocalSocket& socket) {
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == ::geteuid();
#elif defined(Q_OS_UNIX)
    uid_t user = 0;
    gid_t group = 0;
    return ::getpeereid(int(socket.socketDescriptor()), &user, &group) == 0 && user == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

// The machine a lock file's record names: its third line, as Pacewell has always written it.
QString hostIn(const QByteArray& record) {
    return QString::fromUtf8(record.split('\n').value(2)).trimmed();
}

QByteArray recordOfThisProcess() {
    return QByteArray::number(QCoreApplication::applicationPid()) + "\nPacewell\n" +
           QSysInfo::machineHostName().toUtf8() + '\n';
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

SingleInstance::~SingleInstance() {
    // The socket goes before the locks, so that it never takes a later start's socket with it.
    delete m_server;
    // A lock file that says nothing after a clean exit tells no other machine that Pacewell runs here.
    if (holdsLock())
        m_libraryLock->clear();
}

QString SingleInstance::defaultRuntimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && inspect(runtime).isPrivate())
        return runtime;
    return QDir::tempPath() + u"/pacewell-"_s + userId();
}

QString SingleInstance::socketPath() const {
    const QByteArray key = QFileInfo(m_libraryPath).absoluteFilePath().toUtf8();
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(m_runtimeFolder).filePath(BuildInfo::applicationId.toString() + u'-' + digest);
}

QString SingleInstance::blockedMessage() const {
    if (m_holder == Holder::Silent)
        return QCoreApplication::translate(
            "SingleInstance", "Pacewell is already running for this library but does not answer. If it has "
                              "stopped responding, end it, then start Pacewell again.");
    if (!m_holderHost.isEmpty())
        return QCoreApplication::translate("SingleInstance",
                                           "Pacewell on \u201c%1\u201d is using this library. Quit it there, "
                                           "then start Pacewell again.")
            .arg(m_holderHost);
    return QCoreApplication::translate(
        "SingleInstance", "Another Pacewell that this one cannot reach, perhaps in another session, is using "
                          "this library. Quit it, then start Pacewell again.");
}

bool SingleInstance::holdsLock() const {
    return m_libraryLock && !m_foreignRecord;
}

SingleInstance::Role SingleInstance::start(const std::optional<QString>& file) {
    // Without a library location there is nothing to keep to one process: the library says why it fails.
    if (m_libraryPath.isEmpty())
        return Role::Primary;
    if (handOver(file))
        return Role::Secondary;
    // Without a private folder there is no channel to answer on; the library's lock still keeps a second
    // process from the library.
    if (prepare(m_runtimeFolder).isPrivate()) {
        m_channelLock = std::make_unique<ProcessLock>(socketPath() + u".lock"_s);
        if (m_channelLock->state() == ProcessLock::State::HeldByAnother) {
            m_channelLock.reset();
            return waitForHolder(file);
        }
        if (m_channelLock->state() != ProcessLock::State::Held)
            m_channelLock.reset();
    }
    return takeLibraryLock();
}

SingleInstance::Role SingleInstance::takeLibraryLock() {
    const QFileInfo library(m_libraryPath);
    QDir().mkpath(library.absolutePath()); // a failure leaves the lock unavailable below
    m_libraryLock = std::make_unique<ProcessLock>(
        library.absoluteDir().filePath(u"."_s + library.fileName() + u".lock"_s));
    const QString recordedHost = hostIn(m_libraryLock->record());
    const bool foreign = !recordedHost.isEmpty() && recordedHost != QSysInfo::machineHostName();
    switch (m_libraryLock->state()) {
    case ProcessLock::State::Held:
        // Another machine's record is that machine's: it stays as it is, and says that its writer may
        // still leave files beside the library.
        m_foreignRecord = foreign;
        if (!foreign)
            m_libraryLock->write(recordOfThisProcess());
        return Role::Primary;
    case ProcessLock::State::HeldByAnother:
        // Whoever holds it is not on this channel, or it would have answered or held the channel's lock.
        m_libraryLock.reset();
        m_channelLock.reset();
        m_holder = Holder::Elsewhere;
        m_holderHost = foreign ? recordedHost : QString();
        return Role::Blocked;
    case ProcessLock::State::Unavailable:
        // A folder that cannot hold the lock cannot hold the library either: the library says why.
        m_libraryLock.reset();
        return Role::Primary;
    }
    return Role::Primary;
}

// A first start holds the channel's lock a moment before it listens.
SingleInstance::Role SingleInstance::waitForHolder(const std::optional<QString>& file) {
    const QDeadlineTimer patience(m_patience);
    while (!patience.hasExpired()) {
        if (handOver(file))
            return Role::Secondary;
        QThread::msleep(100);
    }
    m_holder = Holder::Silent;
    return Role::Blocked;
}

bool SingleInstance::handOver(const std::optional<QString>& file) const {
    const QJsonObject request = file ? QJsonObject{{u"command"_s, openCommand}, {pathKey, *file}}
                                     : QJsonObject{{u"command"_s, activateCommand}};
    return ask(request, false).has_value();
}

std::expected<QJsonObject, SingleInstance::Unreachable> SingleInstance::ask(const QJsonObject& request,
                                                                            bool awaitAnswer) const {
    // Nothing is said to a listener that may be another user's.
    const Folder folder = inspect(m_runtimeFolder);
    if (!folder.exists)
        return std::unexpected(Unreachable{});
    if (!folder.isPrivate())
        return std::unexpected(Unreachable{true, folder.problem});
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(connectTimeoutMs))
        return std::unexpected(Unreachable{});
    if (!peerIsThisUser(socket)) {
        socket.abort();
        return std::unexpected(Unreachable{
            true, QCoreApplication::translate("SingleInstance", "another user answers on its channel")});
    }
    socket.write(requestLine(request));
    if (!socket.waitForBytesWritten(connectTimeoutMs))
        return std::unexpected(Unreachable{});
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
    if (m_server || !m_channelLock)
        return;
    // A socket left by a crashed run: safe to remove, since this process holds the channel's lock.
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
