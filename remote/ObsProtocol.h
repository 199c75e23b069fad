#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <optional>

// The messages of the OBS WebSocket protocol, version 5, that the link speaks.
namespace ObsProtocol {

// A message larger than this is ignored unread: no message the link needs comes near it.
constexpr qsizetype maxMessageBytes = 1 << 20;
// The server closes with this code when the password does not match.
constexpr int authenticationFailed = 4009;
// Only recording events are asked for.
constexpr int outputsSubscription = 1 << 6;

enum class Op { Hello = 0, Identify = 1, Identified = 2, Event = 5, Request = 6, RequestResponse = 7 };

struct Message {
    int op = -1;
    QJsonObject data;
};

// The state a RecordStateChanged event reports.
enum class RecordState { Starting, Started, Stopping, Stopped, Paused, Resumed };

// The message in `text`; nothing when it is oversized, not JSON, or lacks a numeric "op" and an object "d".
std::optional<Message> parse(const QString& text);

// base64(sha256(base64(sha256(password + salt)) + challenge)), as Identify carries it.
QString authentication(const QString& password, const QString& salt, const QString& challenge);

// An Identify answering `hello`, with the password's proof when the server asks for one.
QString identify(const QJsonObject& hello, const QString& password);
QString request(const QString& type, const QString& id, const QJsonObject& data = {});

// The state named by an event's outputState, such as "OBS_WEBSOCKET_OUTPUT_STARTED".
std::optional<RecordState> recordState(const QString& name);

} // namespace ObsProtocol
