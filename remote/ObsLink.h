#pragma once

#include "remote/ObsProtocol.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

class QWebSocket;

// The link to OBS over its WebSocket server (protocol 5), on the UI thread and never blocking it. It
// contacts only the host it is given, follows the recording's state, and reconnects after a loss with a
// growing delay. A malformed, oversized or unexpected message is logged and ignored.
class ObsLink : public QObject {
    Q_OBJECT
public:
    enum class Status { Off, Connecting, Connected, NotRunning, WrongPassword, Refused, BadAddress };

    struct Address {
        QString host = QStringLiteral("localhost");
        int port = 4455;
        QString password;
    };

    explicit ObsLink(QObject* parent = nullptr);
    ~ObsLink() override;

    // Connects to OBS at `address`, replacing any earlier link.
    void open(const Address& address);
    // Closes the link and stops reconnecting.
    void close();
    // The first wait before reconnecting and the longest one; each failed try doubles the wait.
    void setRetryDelays(std::chrono::milliseconds first, std::chrono::milliseconds longest);

    Status status() const { return m_status; }
    // One line for the user, such as "Connected to OBS"; empty while off.
    QString statusText() const;
    bool connected() const { return m_status == Status::Connected; }
    // Whether OBS records (paused or not), as it last said.
    bool recording() const { return m_recording; }
    bool recordingPaused() const { return m_recording && m_paused; }
    // Asks OBS to start recording; false when not connected. A refusal arrives as startRefused().
    bool startRecording();
    // Whether OBS can put named chapters into the file it records (obs-websocket's CreateRecordChapter).
    bool canMarkChapters() const { return m_identified && m_canMarkChapters; }
    // Asks OBS to start a chapter named `title` in the file it records now, where it can.
    void markChapter(const QString& title);

Q_SIGNALS:
    void statusChanged();
    // `outputPath` is the recording's file where OBS names it (always once stopped), empty otherwise.
    void recordStateChanged(ObsProtocol::RecordState state, const QString& outputPath);
    // OBS would not start recording; `sentence` says why.
    void startRefused(const QString& sentence);
    // On connecting, OBS already recorded: its recording counter stood at `seconds`.
    void recordingFound(double seconds, bool paused);
    // The connection broke while OBS recorded: what became of the recording is not known.
    void recordingLost();

private:
    QWebSocket& socket();
    void connectSocket();
    void receive(const QString& text);
    void handle(const ObsProtocol::Message& message);
    void handleEvent(const QJsonObject& data);
    void handleResponse(const QJsonObject& data);
    void handleRecordStatus(const QJsonObject& status);
    void lost();
    void retryLater();
    void setStatus(Status status);

    QWebSocket* m_socket = nullptr; // made on the first connection
    QTimer m_retry;
    QTimer m_handshake;
    Address m_address;
    std::chrono::milliseconds m_firstDelay{1000};
    std::chrono::milliseconds m_longestDelay{30000};
    std::chrono::milliseconds m_delay = m_firstDelay;
    Status m_status = Status::Off;
    QString m_refusal;
    bool m_open = false; // between opening the socket and seeing it closed
    bool m_identified = false;
    bool m_recording = false;
    bool m_paused = false;
    bool m_canMarkChapters = false;
    bool m_heardState = false; // a recording event came since the link was identified
    int m_requests = 0;
    QString m_startRequest;
};
