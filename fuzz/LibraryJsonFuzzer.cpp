// Any bytes either fail to decode with a message or decode to scripts that encode and decode unchanged.
//
// Beside that, the reader's idea of JSON is checked against QJsonDocument's. The decoder also applies the
// library's shape (a list of scripts), which Qt knows nothing of, so the two are compared on syntax alone:
// JsonCursor::syntaxError() is the verdict the decoder reports its syntax errors with (checked below), and
// QJsonDocument::fromJson() without an error is Qt's. Whenever one accepts what the other refuses, the
// refusal must be one of the deliberate differences listed below, recognised from the bytes at the place
// the refusing side names, so that a new kind of disagreement shows up as a finding. Where both accept a
// document that decodes, every value decoded must be the one Qt reads.
#include "core/JsonCursor.h"
#include "core/RecordingJson.h"
#include "core/ScriptFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QUuid>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace {

[[noreturn]] void fail(const char* what, const QByteArray& detail) {
    std::fprintf(stderr, "%s\n%s\n", what, detail.constData());
    std::abort();
}

const QString syntaxPrefix = u"The library is not valid JSON: "_s;

bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The run of number bytes at `at`, or just before it (where both readers stop after a number).
QByteArrayView numberAround(QByteArrayView json, qsizetype at) {
    if (at >= json.size() || !isNumberByte(json[at]))
        --at;
    if (at < 0 || at >= json.size() || !isNumberByte(json[at]))
        return {};
    qsizetype begin = at, end = at;
    while (begin > 0 && isNumberByte(json[begin - 1]))
        --begin;
    while (end < json.size() && isNumberByte(json[end]))
        ++end;
    return json.sliced(begin, end - begin);
}

// RFC 8259's number grammar, written out apart from the reader's own.
bool isJsonNumber(QByteArrayView text) {
    static const QRegularExpression grammar(u"^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"_s);
    return grammar.match(QString::fromLatin1(text)).hasMatch();
}

// Too large for a double, or too small to be a normal one.
bool isOutOfDoubleRange(QByteArrayView text) {
    const std::string copy(text.data(), size_t(text.size()));
    errno = 0;
    (void)std::strtod(copy.c_str(), nullptr);
    return errno == ERANGE;
}

// The value of the four hexadecimal digits at `at`, or -1.
int hexUnit(QByteArrayView json, qsizetype at) {
    if (json.size() - at < 4)
        return -1;
    int unit = 0;
    for (const char c : json.sliced(at, 4)) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return -1;
        unit = unit * 16 + (c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return unit;
}

// How many objects and arrays are open at `at`, counting only brackets outside strings.
int depthAt(QByteArrayView json, qsizetype at) {
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < at && i < json.size(); ++i) {
        const char c = json[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return depth;
}

struct Refusal {
    QString reason;
    qsizetype at = 0;
};

// "… <reason> at line <l>, column <c> (byte <n>)." as the reader words it. An empty document and one
// that opens with a byte order mark are said as such; both are refused at byte 0.
Refusal ourRefusal(const QString& message) {
    static const QRegularExpression form(
        u"^The library is not valid JSON: (.+) at line \\d+, column \\d+ \\(byte (\\d+)\\)\\.$"_s);
    if (message == u"The library is not valid JSON: it is empty."_s)
        return {u"the text ends too early"_s, 0};
    if (message.startsWith(u"The library is not valid JSON: it starts with a byte-order mark"_s))
        return {u"unexpected character"_s, 0};
    const auto match = form.match(message);
    if (!match.hasMatch())
        fail("a syntax error without its place", message.toUtf8());
    return {match.captured(1), match.captured(2).toLongLong()};
}

// ---- The deliberate differences: what this reader refuses and Qt 6.4 accepts.
bool isDeliberateRefusal(QByteArrayView json, const Refusal& refusal) {
    const qsizetype at = refusal.at;
    const char here = at < json.size() ? json[at] : '\0';
    // A \uD800–\uDFFF escape without its other half: Qt keeps the lone half, which cannot be written back
    // as UTF-8, so the next save would change the text.
    if (refusal.reason == u"an unpaired surrogate escape in a string"_s) {
        const int unit = json.sliced(at).startsWith("\\u") ? hexUnit(json, at + 2) : -1;
        return unit >= 0xD800 && unit <= 0xDFFF;
    }
    // Nesting deeper than 256 (Qt allows 1,024): a library is three levels deep, and values that are
    // skipped unread must not be able to exhaust the stack.
    if (refusal.reason == u"values are nested too deeply"_s)
        return depthAt(json, at) > 256;
    // Raw control characters (U+0000–U+001F) inside a string, which JSON forbids and Qt lets through.
    if (refusal.reason == u"a control character inside a string"_s)
        return static_cast<unsigned char>(here) < 0x20;
    // Escapes JSON does not define ("\x", "\'"): Qt keeps the character after the backslash.
    if (refusal.reason == u"invalid escape in a string"_s) {
        if (here != '\\' || at + 1 >= json.size())
            return false;
        const char escaped = json[at + 1];
        if (escaped == 'u')
            return hexUnit(json, at + 2) < 0;
        return escaped == '\0' || !std::strchr("\"\\/bfnrt", escaped);
    }
    if (refusal.reason == u"invalid number"_s || refusal.reason == u"unexpected character"_s) {
        // A UTF-8 byte order mark, which Qt skips and JSON text must not begin with.
        if (at == 0 && json.startsWith("\xEF\xBB\xBF"))
            return true;
        // Numbers outside JSON's grammar that Qt reads anyway, such as "1." and ".5".
        const QByteArrayView number = numberAround(json, at);
        return !number.isEmpty() && !isJsonNumber(number);
    }
    return false;
}

// ---- The deliberate differences: what Qt 6.4 refuses and this reader accepts.
bool isDeliberateAcceptance(QByteArrayView json, const QJsonParseError& qt) {
    // A number beyond a double's range ("1E400", "1e-400"): valid JSON, and the reader has no use for one;
    // as "seconds" the shape check refuses it, anywhere else it is skipped. Qt fails the whole document.
    if (qt.error == QJsonParseError::IllegalNumber) {
        const QByteArrayView number = numberAround(json, qt.offset);
        return isJsonNumber(number) && isOutOfDoubleRange(number);
    }
    // A lone value other than an object or an array is JSON text; Qt reads only documents of those two.
    // The decoder then refuses it as no list of scripts.
    if (qt.error == QJsonParseError::IllegalValue) {
        const QByteArray text = json.toByteArray().trimmed();
        return !text.isEmpty() && text[0] != '[' && text[0] != '{';
    }
    return false;
}

// Qt's reading of the document, when it has one; fails on a disagreement that is not listed.
std::optional<QJsonDocument> compareWithQt(const QByteArray& json, const std::optional<QString>& ours) {
    QJsonParseError qt;
    QJsonDocument document = QJsonDocument::fromJson(json, &qt);
    const bool qtAccepts = qt.error == QJsonParseError::NoError;
    if (qtAccepts && ours && !isDeliberateRefusal(json, ourRefusal(*ours)))
        fail("refused JSON that Qt accepts, for no listed reason", ours->toUtf8() + "\n" + json);
    if (!qtAccepts && !ours && !isDeliberateAcceptance(json, qt))
        fail("accepted JSON that Qt refuses, for no listed reason",
             qt.errorString().toUtf8() + " at " + QByteArray::number(qt.offset) + "\n" + json);
    if (!qtAccepts)
        return std::nullopt;
    return document;
}

// Qt 6.4 drops a U+FEFF that opens a string (it takes it for a byte order mark); the reader keeps it.
bool sameText(const QJsonValue& qt, const QString& ours) {
    const QString theirs = qt.toString();
    return theirs == ours || (ours.startsWith(QChar(0xFEFF)) && theirs == QStringView(ours).sliced(1));
}

bool sameRecord(const QJsonObject& object, const QUuid& id, const QString& title) {
    return QUuid::fromString(object[u"id"_s].toString()) == id && sameText(object[u"title"_s], title);
}

// Every value the decoder took is the one Qt reads in the same place, to the last UTF-16 unit.
bool sameAsQt(const QJsonDocument& document, const QList<Recording>& recordings) {
    const QJsonArray list = document.array();
    if (!document.isArray() || list.size() != recordings.size())
        return false;
    for (qsizetype r = 0; r < recordings.size(); ++r) {
        const QJsonObject object = list[r].toObject();
        const QJsonArray cues = object[u"cues"_s].toArray();
        const Recording& recording = recordings[r];
        if (!sameRecord(object, recording.id, recording.title) || cues.size() != recording.cues.size())
            return false;
        for (qsizetype c = 0; c < cues.size(); ++c) {
            const QJsonObject cue = cues[c].toObject();
            const Cue& decoded = recording.cues[c];
            if (!sameRecord(cue, decoded.id, decoded.title) || !sameText(cue[u"script"_s], decoded.script) ||
                cue[u"seconds"_s].toInteger(decoded.seconds ^ 1) != decoded.seconds)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QString> syntax = JsonCursor::syntaxError(json);
    const std::optional<QJsonDocument> qt = compareWithQt(json, syntax);

    const auto decoded = RecordingJson::decodeList(json);
    // The decoder reports a syntax error exactly when the document has one, and reports that one.
    if (syntax && (decoded || decoded.error().message != *syntax))
        fail("a syntax error not reported as such", json);
    if (!decoded) {
        if (decoded.error().message.isEmpty())
            fail("a refusal without a message", json);
        if (!syntax && decoded.error().message.startsWith(syntaxPrefix))
            fail("a shape error reported as a syntax error", json);
        return 0;
    }
    // Qt refuses some documents that decode (a huge number in an ignored value); the others must agree.
    if (qt && !sameAsQt(*qt, *decoded))
        fail("decoded values that Qt reads differently", json);
    for (const Recording& recording : *decoded)
        (void)ScriptFormat::validate(recording);
    const QByteArray encoded = RecordingJson::encodeList(*decoded);
    const auto again = RecordingJson::decodeList(encoded);
    if (!again)
        fail("an encoded library does not decode", again.error().message.toUtf8() + "\n" + encoded);
    // Byte for byte: canonically equivalent but different texts would still be a change.
    if (RecordingJson::encodeList(*again) != encoded)
        fail("encoding and decoding changed the library", encoded);
    return 0;
}
