/*
 * Checks incoming text and builds the outgoing messages, keeping no state between calls. parse()
 * lets through only a message with a whole, non-negative op and an object as its data, so a field
 * missing from that object later reads as Qt's empty default. Outgoing messages share the envelope
 * made by message(), with the number under "op" and the body under "d".
 */
#include "remote/ObsProtocol.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int rpcVersion = 1;

// Gives the base64 text of the raw 32-byte digest, 44 characters long, and not its hexadecimal
// form.
QByteArray sha256Base64(const QString& text) {
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toBase64();
}

QString compact(const QJsonObject& message) {
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

QString message(ObsProtocol::Op op, const QJsonObject& data) {
    return compact({{u"op"_s, int(op)}, {u"d"_s, data}});
}

} // namespace

namespace ObsProtocol {

std::optional<Message> parse(const QString& text) {
    // A UTF-16 length bounds the UTF-8 one from below: checked before anything is converted.
    if (text.size() > maxMessageBytes)
        return std::nullopt;
    const QByteArray bytes = text.toUtf8();
    // Conversion can make the text longer: 600000 letters "é" pass the first test but take 1200000
    // bytes, over the limit of 1048576.
    if (bytes.size() > maxMessageBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue op = object.value(u"op");
    const QJsonValue data = object.value(u"d");
    // The default of -1 also stands for a number that is not whole, so 1.5 is turned away just
    // like -3.
    if (!op.isDouble() || op.toInteger(-1) < 0 || !data.isObject())
        return std::nullopt;
    return Message{int(op.toInteger()), data.toObject()};
}

QString authentication(const QString& password, const QString& salt, const QString& challenge) {
    const QByteArray secret = sha256Base64(password + salt);
    // The inner hash goes on as base64 text, not as raw bytes. That text is plain ASCII, so
    // reading it as Latin-1 changes nothing.
    return QString::fromLatin1(sha256Base64(QString::fromLatin1(secret) + challenge));
}

QString identify(const QJsonObject& hello, const QString& password) {
    QJsonObject data{{u"rpcVersion"_s, rpcVersion}, {u"eventSubscriptions"_s, outputsSubscription}};
    const QJsonObject challenge = hello.value(u"authentication").toObject();
    // A Hello without this object asks for no proof, and the password is then left unused.
    if (!challenge.isEmpty())
        data.insert(u"authentication"_s, authentication(password, challenge.value(u"salt").toString(),
                                                        challenge.value(u"challenge").toString()));
    return message(Op::Identify, data);
}

QString request(const QString& type, const QString& id, const QJsonObject& data) {
    QJsonObject body{{u"requestType"_s, type}, {u"requestId"_s, id}};
    // Left out when empty, as for the link's two requests, which carry no data.
    if (!data.isEmpty())
        body.insert(u"requestData"_s, data);
    return message(Op::Request, body);
}

// Names must match exactly, including case. An unknown one gives nothing, and the link then logs
// the event and passes no state on.
std::optional<RecordState> recordState(const QString& name) {
    static const std::array<std::pair<QString, RecordState>, 6> names{{
        {u"OBS_WEBSOCKET_OUTPUT_STARTING"_s, RecordState::Starting},
        {u"OBS_WEBSOCKET_OUTPUT_STARTED"_s, RecordState::Started},
        {u"OBS_WEBSOCKET_OUTPUT_STOPPING"_s, RecordState::Stopping},
        {u"OBS_WEBSOCKET_OUTPUT_STOPPED"_s, RecordState::Stopped},
        {u"OBS_WEBSOCKET_OUTPUT_PAUSED"_s, RecordState::Paused},
        {u"OBS_WEBSOCKET_OUTPUT_RESUMED"_s, RecordState::Resumed},
    }};
    for (const auto& [text, state] : names)
        if (text == name)
            return state;
    return std::nullopt;
}

} // namespace ObsProtocol
