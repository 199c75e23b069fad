#pragma once

#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;
class QLocalSocket;

// Keeps to one running Pacewell per library: the first start holds a lock beside the library file and
// listens on a local socket in the runtime folder; a later start asks it to come forward and gives way.
// Works without a session bus; the lock alone still keeps a second process from writing the library.
// A lock another machine left in a synced library folder says nothing about this machine: then a lock in
// the runtime folder keeps this machine's starts apart instead.
// A request on the socket is one line holding a JSON object whose "command" names it ("activate" brings
// the window forward; "open" with an absolute "path" hands over a file to open); its answer, if any, is one
// such line back. Only the same user can connect.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Primary,   // this process is the one; it holds the lock, if the library's folder can hold one
        Secondary, // the running one was asked to come forward; this process should exit
        Blocked,   // another process holds the library but could not be reached
    };

    // `patience` is how long a start that finds the library locked keeps trying to reach the holder.
    SingleInstance(QString libraryPath, QString runtimeFolder = defaultRuntimeFolder(),
                   std::chrono::milliseconds patience = std::chrono::seconds(3), QObject* parent = nullptr);
    ~SingleInstance() override;
    static QString defaultRuntimeFolder();

    // Hands over to a running instance, or takes the lock. A Primary calls listen() next; until then a
    // later start keeps trying for its patience. With `file` (an absolute path), the running instance is
    // asked to open it rather than only to come forward.
    Role start(const std::optional<QString>& file = std::nullopt);
    // Answers later starts; done once the window is up, so that it costs the first frame nothing.
    void listen();
    // The sentence to show when start() gave Blocked.
    static QString blockedMessage();
    QString socketPath() const;
    // True while this process holds the lock beside the library.
    bool holdsLock() const { return m_lock != nullptr; }

    // Answers requests whose "command" is `command`, once the future finishes; an empty answer sends
    // nothing back.
    using Handler = std::function<QFuture<QJsonObject>(const QJsonObject& request)>;
    void setHandler(const QString& command, Handler handler);
    // Sends `request` to the running instance and waits for its answer when `awaitAnswer`. Absent when no
    // instance listens; an empty object when it gave no answer.
    std::optional<QJsonObject> ask(const QJsonObject& request, bool awaitAnswer = true) const;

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
    bool handOver(const std::optional<QString>& file) const;
    // True when the lock beside the library was taken on another machine, by its own record.
    bool lockIsFromAnotherMachine() const;
    Role startBesideAnotherMachine(const std::optional<QString>& file);
    Role waitForHolder(const std::optional<QString>& file) const;
    void serve(QLocalSocket* socket);
    void answer(QLocalSocket* socket, const QByteArray& line);

    QString m_libraryPath;
    QString m_runtimeFolder;
    std::chrono::milliseconds m_patience;
    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QLockFile>
        m_localLock; // in the runtime folder, while another machine holds m_lock's file
    QLocalServer* m_server = nullptr;
    QHash<QString, Handler> m_handlers;
    std::chrono::milliseconds m_requestDeadline = requestDeadline;
};
