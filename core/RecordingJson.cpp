#include "core/RecordingJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

using namespace Qt::Literals::StringLiterals;

namespace RecordingJson {

namespace {

QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

QJsonObject encodeCue(const Cue& cue) {
    return QJsonObject{{u"id"_s, uuidText(cue.id)},
                       {u"title"_s, cue.title},
                       {u"seconds"_s, cue.seconds},
                       {u"script"_s, cue.script}};
}

// Where a value sits in the document, for messages: "Script 2" or "Script 2, section 5".
class Place {
public:
    explicit Place(qsizetype script) : m_text(u"Script "_s + QString::number(script + 1)) {}
    Place section(qsizetype cue) const { return Place(m_text + u", section "_s + QString::number(cue + 1)); }

    Error missing(QLatin1StringView key) const { return {m_text + u" has no \""_s + key + u"\"."_s}; }
    Error wrongType(QLatin1StringView key, QStringView expected) const {
        return {m_text + u": \""_s + key + u"\" must be "_s + expected + u"."_s};
    }
    Error notObject() const { return {m_text + u" is not a JSON object."_s}; }

private:
    explicit Place(QString text) : m_text(std::move(text)) {}
    QString m_text;
};

bool isUuidText(QStringView text) {
    if (text.size() != 36)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const bool hex = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (dash ? c != u'-' : !hex)
            return false;
    }
    return true;
}

Result<QJsonValue> field(const QJsonObject& object, QLatin1StringView key, const Place& place) {
    const auto it = object.constFind(key);
    if (it == object.constEnd() || it->isNull() || it->isUndefined())
        return std::unexpected(place.missing(key));
    return *it;
}

Result<QString> textField(const QJsonObject& object, QLatin1StringView key, const Place& place) {
    auto value = field(object, key, place);
    if (!value)
        return std::unexpected(value.error());
    if (!value->isString())
        return std::unexpected(place.wrongType(key, u"text"));
    return value->toString();
}

Result<QUuid> idField(const QJsonObject& object, const Place& place) {
    const auto key = "id"_L1;
    auto value = field(object, key, place);
    if (!value)
        return std::unexpected(value.error());
    const QString text = value->toString();
    if (!value->isString() || !isUuidText(text))
        return std::unexpected(place.wrongType(key, u"a UUID such as 3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
    return QUuid::fromString(text);
}

Result<qint64> secondsField(const QJsonObject& object, const Place& place) {
    const auto key = "seconds"_L1;
    auto value = field(object, key, place);
    if (!value)
        return std::unexpected(value.error());
    // toInteger() falls back to its default for anything that is not a whole 64-bit number,
    // so two different defaults agree only on a real integer.
    const qint64 low = value->toInteger(0);
    if (!value->isDouble() || low != value->toInteger(1))
        return std::unexpected(place.wrongType(key, u"a whole number of seconds"));
    return low;
}

Result<Cue> decodeCue(const QJsonValue& value, const Place& place) {
    if (!value.isObject())
        return std::unexpected(place.notObject());
    const QJsonObject object = value.toObject();
    auto id = idField(object, place);
    if (!id)
        return std::unexpected(id.error());
    auto title = textField(object, "title"_L1, place);
    if (!title)
        return std::unexpected(title.error());
    auto seconds = secondsField(object, place);
    if (!seconds)
        return std::unexpected(seconds.error());
    auto script = textField(object, "script"_L1, place);
    if (!script)
        return std::unexpected(script.error());
    return Cue{*id, *title, *seconds, *script};
}

Result<Recording> decodeRecording(const QJsonValue& value, const Place& place) {
    if (!value.isObject())
        return std::unexpected(place.notObject());
    const QJsonObject object = value.toObject();
    auto id = idField(object, place);
    if (!id)
        return std::unexpected(id.error());
    auto title = textField(object, "title"_L1, place);
    if (!title)
        return std::unexpected(title.error());
    auto cuesValue = field(object, "cues"_L1, place);
    if (!cuesValue)
        return std::unexpected(cuesValue.error());
    if (!cuesValue->isArray())
        return std::unexpected(place.wrongType("cues"_L1, u"a list of sections"));
    const QJsonArray array = cuesValue->toArray();
    Recording recording{*id, *title, {}};
    recording.cues.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        auto cue = decodeCue(array[i], place.section(i));
        if (!cue)
            return std::unexpected(cue.error());
        recording.cues.append(std::move(*cue));
    }
    return recording;
}

} // namespace

QJsonObject encode(const Recording& recording) {
    QJsonArray cues;
    for (const Cue& cue : recording.cues)
        cues.append(encodeCue(cue));
    return QJsonObject{{u"id"_s, uuidText(recording.id)}, {u"title"_s, recording.title}, {u"cues"_s, cues}};
}

QByteArray encodeList(const QList<Recording>& recordings) {
    QJsonArray array;
    for (const Recording& recording : recordings)
        array.append(encode(recording));
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

Result<QList<Recording>> decodeList(const QByteArray& json) {
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return failure(u"The library is not valid JSON: "_s + parseError.errorString() + u" at byte "_s +
                       QString::number(parseError.offset) + u"."_s);
    if (!document.isArray())
        return failure(u"The library is not a JSON list of scripts."_s);
    const QJsonArray array = document.array();
    QList<Recording> recordings;
    recordings.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        auto recording = decodeRecording(array[i], Place(i));
        if (!recording)
            return std::unexpected(recording.error());
        recordings.append(std::move(*recording));
    }
    return recordings;
}

} // namespace RecordingJson
