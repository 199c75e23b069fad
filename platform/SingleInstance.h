#pragma once

#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <chrono>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

class ProcessLock;
class QLocalServer;
class QLocalSocket;

// Keeps to one running Pacewell per library. The first start takes two locks: one in its runtime folder,
// beside the local socket on which it answers later starts, and one beside the library file, which also
// keeps the library from a Pacewell of another session (or, on a shared file system, another computer).
// The system lets go of either lock when its holder dies, whatever is in the files. A later start asks the
// running one to come forward and gives way. A lock file a sync tool brought from another machine names
// that machine: it blocks nothing and is left as it is, but another writer may then be busy beside the
// library.
// A request on the socket is one line holding a JSON object whose "command" names it ("activate" brings
// the window forward; "open" with an absolute "path" hands over a file to open); its answer, if any, is one
// such line back. Only the same user takes part: the socket lives in a folder no other user may enter, and
// a request goes only to a listener of the same user.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,   // this process is the one; it holds the locks that its folders can hold
        Secondary, // the running one was asked to come forward; this process should exit
        Blocked,   // another process holds the library but could not be reached: see blockedMessage()
    };
    // Why a request reached no running instance.
    struct Unreachable {
        bool unsafe = false; // the channel is not this user's alone, so nothing was sent
        QString reason;      // for an unsafe channel, why, as the end of a sentence
    };

    // `patience` is how long a start keeps trying to reach a running one that has not begun to listen.
    SingleInstance(QString libraryPath, QString runtimeFolder = defaultRuntimeFolder(),
                   std::chrono::milliseconds patience = std::chrono::seconds(3), QObject* parent = nullptr);
    ~SingleInstance() override;
    // The user's runtime folder when it is theirs alone, else a folder of Pacewell's own for this user in
    // the temporary folder (made, and checked, when a start listens): never a folder others share.
    static QString defaultRuntimeFolder();

    // Hands over to a running instance, or takes the locks. A Primary calls listen() next; until then a
    // later start keeps trying for its patience. With `file` (an absolute path), the running instance is
    // asked to open it rather than only to come forward.
    Role start(const std::optional<QString>& file = std::nullopt);
    // Answers later starts; done once the window is up, so that it costs the first frame nothing.
    void listen();
    // The sentence to show when start() gave Blocked: who holds the library, and what to do.
    QString blockedMessage() const;
    QString socketPath() const;
    // True while this process holds the lock beside the library and no other machine's record is in it:
    // only then is no other writer busy beside the library.
    bool holdsLock() const;

    // Answers requests whose "command" is `command`, once the future finishes; an empty answer sends
    // nothing back.
    using Handler = std::function<QFuture<QJsonObject>(const QJsonObject& request)>;
    void setHandler(const QString& command, Handler handler);
    // Sends `request` to the running instance and waits for its answer when `awaitAnswer`: an empty object
    // when it gave none. Nothing is sent when no instance listens, or when the channel is not this
    // user's alone.
    std::expected<QJsonObject, Unreachable> ask(const QJsonObject& request, bool awaitAnswer = true) const;

    // The longest request line a listener reads. It has room for a path as long as the system takes
    // (4096 bytes) even when every byte needs a six-character JSON escape.
    static constexpr qsizetype maxRequestSize = 32768;
    // How long a listener waits for a request line and its answer, and a client for that answer.
    static constexpr std::chrono::milliseconds requestDeadline = std::chrono::seconds(2);
    void setRequestDeadline(std::chrono::milliseconds deadline);

Q_SIGNALS:
    // Another start asked this one to bring its window to the front.
    void activationRequested();
    // Another start asked this one to open the file at `path`, an absolute path.
    void openRequested(const QString& path);

private:
    // Who kept this start from the library.
    enum class Holder {
        Silent,   // a start on this channel, which did not answer in time
        Elsewhere // a process this channel does not reach: of another session, or of `m_holderHost`
    };

    bool handOver(const std::optional<QString>& file) const;
    Role takeLibraryLock();
    Role waitForHolder(const std::optional<QString>& file);
    void serve(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const QByteArray& line);

    QString m_libraryPath;
    QString m_runtimeFolder;
    std::chrono::milliseconds m_patience;
    std::unique_ptr<ProcessLock> m_channelLock; // beside the socket: this process answers later starts
    std::unique_ptr<ProcessLock> m_libraryLock; // beside the library
    bool m_foreignRecord = false;               // the library's lock file names another machine
    Holder m_holder = Holder::Silent;
    QString m_holderHost; // the other machine a blocking lock names, if it names one
    QLocalServer* m_server = nullptr;
    QHash<QString, Handler> m_handlers;
    std::chrono::milliseconds m_requestDeadline = requestDeadline;
};
