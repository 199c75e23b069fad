/*
 * Turns a list of recordings into compact JSON bytes and back. Encoding appends to one byte array,
 * from the list down through each recording to its cues. Decoding moves a single JsonCursor
 * forward through the same nesting: object() hands each key to a callback, the callback fills a
 * Slot, and the slots are checked once the object is closed. Shape errors name the script and
 * section through Place, while syntax errors come from the cursor. decodeList() ties the two
 * together by looking for a syntax error whenever decoding fails.
 */
#include "core/RecordingJson.h"

#include "core/JsonCursor.h"

#include <QCoreApplication>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace RecordingJson {

namespace {

// ---- Encoding: written straight into bytes, which is several times faster than building a QJsonDocument.

void appendString(QByteArray& out, const QString& text) {
    static const char hex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    out += '"';
    // Start of the bytes not yet copied. For a"b, the quote at index 1 copies the a, moves this to
    // 2 and writes the escape; the b follows after the loop.
    qsizetype run = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        // Bytes of 0x80 and above pass unchanged, so non-ASCII text stays UTF-8 and is not turned
        // into escapes.
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(utf8.constData() + run, i - run);
        run = i + 1;
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(utf8.constData() + run, utf8.size() - run);
    out += '"';
}

// The opening of either record's object: {"id":"…","title":"…"
void appendIdAndTitle(QByteArray& out, const QUuid& id, const QString& title) {
    // The object is left open: the caller adds its own keys and the closing brace. A UUID holds
    // only hexadecimal digits and hyphens, so it needs no appendString().
    out += "{\"id\":\"";
    // toByteArray() gives lower-case digits, which are written in upper case; isUuidText() takes
    // either when reading.
    out += id.toByteArray(QUuid::WithoutBraces).toUpper();
    out += "\",\"title\":";
    appendString(out, title);
}

void appendCue(QByteArray& out, const Cue& cue) {
    appendIdAndTitle(out, cue.id, cue.title);
    out += ",\"seconds\":";
    out += QByteArray::number(cue.seconds);
    out += ",\"script\":";
    appendString(out, cue.script);
    out += '}';
}

void appendRecording(QByteArray& out, const Recording& recording) {
    appendIdAndTitle(out, recording.id, recording.title);
    out += ",\"cues\":[";
    // The comma goes before each item but the first, so no comma trails and a recording without
    // cues gets [].
    for (qsizetype i = 0; i < recording.cues.size(); ++i) {
        if (i > 0)
            out += ',';
        appendCue(out, recording.cues[i]);
    }
    out += "]}";
}

// ---- Decoding: reads the expected shape token by token, so no document tree is built in between.

// Where a value sits in the document, for messages: "Script 2" or "Script 2, section 5". The words are
// made only for a message: a large library has a hundred thousand places and no message.
class Place {
public:
    explicit Place(qsizetype script) : m_script(script) {}
    Place section(qsizetype cue) const { return Place(m_script, cue); }

    // The key is a name in the file and stays as written.
    Error missing(QLatin1StringView key) const {
        return {QCoreApplication::translate("RecordingJson", "%1 has no \"%2\".").arg(text(), key)};
    }
    // The expected phrase arrives only marked for translation; it is looked up here, when a
    // message is really made.
    Error wrongType(QLatin1StringView key, const char* expected) const {
        return {QCoreApplication::translate("RecordingJson", "%1: \"%2\" must be %3.")
                    .arg(text(), key, QCoreApplication::translate("RecordingJson", expected))};
    }
    Error notObject() const {
        return {QCoreApplication::translate("RecordingJson", "%1 is not a JSON object.").arg(text())};
    }

private:
    Place(qsizetype script, qsizetype cue) : m_script(script), m_cue(cue) {}
    QString text() const {
        const QString script = QCoreApplication::translate("RecordingJson", "Script %1").arg(m_script + 1);
        return m_cue ? QCoreApplication::translate("RecordingJson", "%1, section %2")
                           .arg(script)
                           .arg(*m_cue + 1)
                     : script;
    }

    // Both indices count from 0 and text() adds 1: script 0 with cue 4 reads as "Script 1, section
    // 5".
    qsizetype m_script;
    // Empty when the place is the script itself and not one of its sections.
    std::optional<qsizetype> m_cue;
};

constexpr const char* uuidExpected =
    QT_TRANSLATE_NOOP("RecordingJson", "a UUID such as 3F2504E0-4F89-11D3-9A0C-0305E82C3301");
constexpr const char* textExpected = QT_TRANSLATE_NOOP("RecordingJson", "text");
constexpr const char* secondsExpected = QT_TRANSLATE_NOOP("RecordingJson", "a whole number of seconds");

// Stricter than QUuid::fromString(), which also takes the form in braces: exactly 36 characters,
// with hyphens at 8, 13, 18 and 23. The version and variant digits are not checked.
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

// One key of an object as it was read: absent or null, of the wrong kind, or present.
template <typename T>
struct Slot {
    // Missing is the starting state, so a key that does not appear is reported the same way as one
    // that is null.
    enum { Missing, WrongType, Present } state = Missing;
    T value{};
};

// The cursor only moves forward and a failed one stays failed, so a decoder is good for a single
// call of list().
class Decoder {
public:
    explicit Decoder(QByteArrayView json) : m_cursor(json) {}

    Result<QList<Recording>> list();

private:
    Result<Recording> recording(const Place& place);
    Result<Cue> cue(const Place& place);
    Result<QList<Cue>> cues(const Place& place);
    // Reads the keys of an object, handing each to `field`, which reads or skips its value.
    template <typename Field>
    bool object(Field field);
    void readText(Slot<QString>& slot);
    void readId(Slot<QUuid>& slot);
    void readSeconds(Slot<qint64>& slot);
    template <typename T>
    std::optional<Error> check(const Slot<T>& slot, const Place& place, QLatin1StringView key,
                               const char* expected);
    // The two keys both records open with, checked in that order.
    std::optional<Error> checkIdAndTitle(const Slot<QUuid>& id, const Slot<QString>& title,
                                         const Place& place);
    std::unexpected<Error> syntaxFailure() const { return std::unexpected(Error{m_cursor.errorMessage()}); }

    JsonCursor m_cursor;
};

// The callback must consume exactly one value, and returns false to stop. It runs for each
// occurrence of a key, so a later duplicate overwrites the slot: a title followed by a null title
// counts as missing.
template <typename Field>
bool Decoder::object(Field field) {
    if (!m_cursor.expect('{'))
        return false;
    if (m_cursor.take('}'))
        return true;
    do {
        const std::optional<QString> key = m_cursor.string();
        if (!key || !m_cursor.expect(':') || !field(*key))
            return false;
    } while (m_cursor.take(','));
    return m_cursor.expect('}');
}

void Decoder::readText(Slot<QString>& slot) {
    const auto kind = m_cursor.peekKind();
    if (kind == JsonCursor::Kind::String) {
        // On a syntax error the slot keeps its old state. The callback then sees that the cursor
        // has failed and stops, so the slot is not looked at.
        if (auto text = m_cursor.string()) {
            slot.value = std::move(*text);
            slot.state = Slot<QString>::Present;
        }
        return;
    }
    slot.state = kind == JsonCursor::Kind::Null ? Slot<QString>::Missing : Slot<QString>::WrongType;
    // A value of the wrong kind is still consumed, so the remaining keys can be read and check()
    // raises the error afterwards.
    m_cursor.skipValue();
}

void Decoder::readId(Slot<QUuid>& slot) {
    if (m_cursor.peekKind() != JsonCursor::Kind::String) {
        slot.state =
            m_cursor.peekKind() == JsonCursor::Kind::Null ? Slot<QUuid>::Missing : Slot<QUuid>::WrongType;
        m_cursor.skipValue();
        return;
    }
    const std::optional<QString> text = m_cursor.string();
    if (!text)
        return;
    // Badly formed text is still converted below, but the state says WrongType and check() rejects
    // the slot before its value is used.
    slot.state = isUuidText(*text) ? Slot<QUuid>::Present : Slot<QUuid>::WrongType;
    slot.value = QUuid::fromString(*text);
}

void Decoder::readSeconds(Slot<qint64>& slot) {
    const auto kind = m_cursor.peekKind();
    if (kind != JsonCursor::Kind::Number) {
        slot.state = kind == JsonCursor::Kind::Null ? Slot<qint64>::Missing : Slot<qint64>::WrongType;
        m_cursor.skipValue();
        return;
    }
    const auto number = m_cursor.integer();
    if (!number)
        return;
    // The syntax was fine, but the inner optional may be empty. 90.0 is Present with the value 90;
    // 2.5 is WrongType, and the 0 that stands in for it goes unused.
    slot.state = number->has_value() ? Slot<qint64>::Present : Slot<qint64>::WrongType;
    slot.value = number->value_or(0);
}

// Here a filled optional means failure and an empty one means the slot may be used, the reverse of
// how Result reads.
template <typename T>
std::optional<Error> Decoder::check(const Slot<T>& slot, const Place& place, QLatin1StringView key,
                                    const char* expected) {
    if (slot.state == Slot<T>::Missing)
        return place.missing(key);
    if (slot.state == Slot<T>::WrongType)
        return place.wrongType(key, expected);
    return std::nullopt;
}

std::optional<Error> Decoder::checkIdAndTitle(const Slot<QUuid>& id, const Slot<QString>& title,
                                              const Place& place) {
    if (auto error = check(id, place, "id"_L1, uuidExpected))
        return error;
    return check(title, place, "title"_L1, textExpected);
}

// Keys may come in any order, and unknown ones are skipped and not kept. Only the first problem is
// reported, in the fixed order id, title, seconds, script, whatever their order in the text.
Result<Cue> Decoder::cue(const Place& place) {
    if (m_cursor.peekKind() != JsonCursor::Kind::Object)
        return std::unexpected(place.notObject());
    Slot<QUuid> id;
    Slot<QString> title, script;
    Slot<qint64> seconds;
    const bool read = object([&](const QString& key) {
        if (key == u"id"_s)
            readId(id);
        else if (key == u"title"_s)
            readText(title);
        else if (key == u"seconds"_s)
            readSeconds(seconds);
        else if (key == u"script"_s)
            readText(script);
        else
            m_cursor.skipValue();
        return !m_cursor.failed();
    });
    // Tested before the slots: after a syntax error they are only partly filled, and check() would
    // call a key missing that was simply not reached.
    if (!read)
        return syntaxFailure();
    if (auto error = checkIdAndTitle(id, title, place))
        return std::unexpected(*error);
    if (auto error = check(seconds, place, "seconds"_L1, secondsExpected))
        return std::unexpected(*error);
    if (auto error = check(script, place, "script"_L1, textExpected))
        return std::unexpected(*error);
    return Cue{id.value, std::move(title.value), seconds.value, std::move(script.value)};
}

Result<QList<Cue>> Decoder::cues(const Place& place) {
    QList<Cue> list;
    if (!m_cursor.expect('['))
        return syntaxFailure();
    if (m_cursor.take(']'))
        return list;
    do {
        // The number of cues read so far is also the index, from 0, of the one about to be read.
        auto next = cue(place.section(list.size()));
        if (!next)
            return std::unexpected(next.error());
        list.append(std::move(*next));
    } while (m_cursor.take(','));
    if (!m_cursor.expect(']'))
        return syntaxFailure();
    return list;
}

Result<Recording> Decoder::recording(const Place& place) {
    if (m_cursor.peekKind() != JsonCursor::Kind::Object)
        return std::unexpected(place.notObject());
    Slot<QUuid> id;
    Slot<QString> title;
    Slot<QList<Cue>> sections;
    // Carries a section's error out of the callback, which can only return false. A shape error
    // leaves the cursor unfailed, so syntaxFailure() would have no reason to give; this must
    // therefore be tested before the result of object().
    std::optional<Error> sectionError;
    const bool read = object([&](const QString& key) {
        if (key == u"id"_s) {
            readId(id);
        } else if (key == u"title"_s) {
            readText(title);
        } else if (key == u"cues"_s && m_cursor.peekKind() == JsonCursor::Kind::Array) {
            auto list = cues(place);
            if (!list) {
                // Reading stops here, so a bad section is reported even when the script also lacks
                // a title.
                sectionError = list.error();
                return false;
            }
            sections.value = std::move(*list);
            sections.state = Slot<QList<Cue>>::Present;
        } else if (key == u"cues"_s) {
            sections.state = m_cursor.peekKind() == JsonCursor::Kind::Null ? Slot<QList<Cue>>::Missing
                                                                           : Slot<QList<Cue>>::WrongType;
            m_cursor.skipValue();
        } else {
            m_cursor.skipValue();
        }
        return !m_cursor.failed();
    });
    if (sectionError)
        return std::unexpected(*sectionError);
    if (!read)
        return syntaxFailure();
    if (auto error = checkIdAndTitle(id, title, place))
        return std::unexpected(*error);
    if (auto error =
            check(sections, place, "cues"_L1, QT_TRANSLATE_NOOP("RecordingJson", "a list of sections")))
        return std::unexpected(*error);
    return Recording{id.value, std::move(title.value), std::move(sections.value)};
}

Result<QList<Recording>> Decoder::list() {
    if (m_cursor.peekKind() != JsonCursor::Kind::Array)
        return failure(
            QCoreApplication::translate("RecordingJson", "The library is not a JSON list of scripts."));
    // Cannot fail, as peekKind() has just seen the bracket.
    m_cursor.expect('[');
    QList<Recording> recordings;
    if (!m_cursor.take(']')) {
        do {
            // The first bad script ends the decoding and the ones already read are dropped: the
            // caller gets the complete list or an error, not a part.
            auto next = recording(Place(recordings.size()));
            if (!next)
                return std::unexpected(next.error());
            recordings.append(std::move(*next));
        } while (m_cursor.take(','));
        if (!m_cursor.expect(']'))
            return syntaxFailure();
    }
    // Text after the closing bracket is a syntax error too, so decodeList() replaces this message
    // with the cursor's, which gives the byte offset.
    if (!m_cursor.atEnd())
        return failure(
            QCoreApplication::translate("RecordingJson", "The library is not a JSON list of scripts."));
    return recordings;
}

} // namespace

// No spaces or line breaks are written between tokens, and an empty list gives [].
QByteArray encodeList(const QList<Recording>& recordings) {
    QByteArray out;
    out += '[';
    for (qsizetype i = 0; i < recordings.size(); ++i) {
        if (i > 0)
            out += ',';
        appendRecording(out, recordings[i]);
    }
    out += ']';
    return out;
}

// A document that decodes is parsed once; the second pass runs only after a failure. The result
// holds its own strings, so the bytes need not outlive the call. Identifiers are not compared with
// one another: two scripts with the same id decode without an error.
Result<QList<Recording>> decodeList(QByteArrayView json) {
    auto recordings = Decoder(json).list();
    // A syntax error anywhere in the document is the more useful report than a shape problem before it.
    if (!recordings)
        if (auto syntax = JsonCursor::syntaxError(json))
            return failure(*syntax);
    return recordings;
}

} // namespace RecordingJson
