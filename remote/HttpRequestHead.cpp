/*
 * Parses the head of an HTTP/1.x request from the bytes received so far, without keeping state
 * between calls: the caller passes the buffer from its start each time. read() checks the line
 * ending, then the request line, then looks for the blank line, and only then splits the fields.
 * Helpers work on views into the buffer, and what is kept is copied into the result, so a head
 * outlives the bytes it came from.
 */
#include "remote/HttpRequestHead.h"

#include <algorithm>

namespace {

constexpr QByteArrayView lineEnd("\r\n");
constexpr QByteArrayView headEnd("\r\n\r\n");

// A token character of RFC 9110: what method and field names are made of.
bool isTokenCharacter(char c) {
    static constexpr QByteArrayView punctuation("!#$%&'*+-.^_`|~");
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           punctuation.contains(c);
}

bool isToken(QByteArrayView text) {
    // all_of is true for an empty range, so empty text has to be ruled out first.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), isTokenCharacter);
}

// Visible ASCII only: no spaces, no control characters, nothing beyond 7 bits.
bool isVisible(QByteArrayView text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// A field value may hold blanks and visible characters, never a lone CR, LF or NUL.
bool isFieldValue(QByteArrayView text) {
    // The cast lets bytes from 0x80 up pass where char is signed and they would compare as
    // negative.
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '\t' || uchar(c) >= 0x20; });
}

QByteArrayView trimmedBlanks(QByteArrayView text) {
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

// Whether a comma-separated field value lists `token`, in any case.
bool listsToken(QByteArrayView value, QByteArrayView token) {
    // "keep-alive, Upgrade" lists "upgrade": each item loses its blanks before the comparison.
    for (const QByteArray& item : value.toByteArray().split(','))
        if (trimmedBlanks(item).compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Starts from a fresh head, so a refusal carries no method, path or fields read before it, and its
// size stays 0.
HttpRequestHead refused(HttpRequestHead::Status status) {
    HttpRequestHead head;
    head.status = status;
    return head;
}

bool readRequestLine(QByteArrayView line, HttpRequestHead& head) {
    const qsizetype first = line.indexOf(' ');
    const qsizetype second = first < 0 ? -1 : line.indexOf(' ', first + 1);
    // Exactly two spaces are allowed, so doubled or trailing ones fail here.
    if (second < 0 || line.indexOf(' ', second + 1) >= 0)
        return false;
    const QByteArrayView method = line.first(first);
    const QByteArrayView target = line.sliced(first + 1, second - first - 1);
    const QByteArrayView version = line.sliced(second + 1);
    if (!isToken(method) || !target.startsWith('/') || !isVisible(target) ||
        (version != "HTTP/1.1" && version != "HTTP/1.0"))
        return false;
    head.method = method.toByteArray();
    // "/a?b=1" gives the path "/a"; the query is dropped.
    const qsizetype query = target.indexOf('?');
    head.path = (query < 0 ? target : target.first(query)).toByteArray();
    return true;
}

bool readField(QByteArrayView line, HttpRequestHead& head) {
    const qsizetype colon = line.indexOf(':');
    // No blank before the colon and no folded continuation lines: both have been used to smuggle requests.
    if (colon <= 0 || !isToken(line.first(colon)))
        return false;
    const QByteArrayView value = trimmedBlanks(line.sliced(colon + 1));
    if (!isFieldValue(value))
        return false;
    // Names are stored in lower case because field() compares them exactly.
    head.fields.append({line.first(colon).toByteArray().toLower(), value.toByteArray()});
    return true;
}

} // namespace

HttpRequestHead HttpRequestHead::read(QByteArrayView bytes) {
    // Lines end in CR LF; a bare LF would otherwise leave the request waiting for an end that never comes.
    const qsizetype firstFeed = bytes.first(std::min(bytes.size(), maxSize)).indexOf('\n');
    // Only the first line feed is checked here; a bare one further on ends up inside a field line,
    // which readField() rejects.
    if (firstFeed == 0 || (firstFeed > 0 && bytes[firstFeed - 1] != '\r'))
        return refused(Status::BadRequest);
    // The two extra bytes let the CR LF after a line of exactly 1024 bytes be found. With 1025
    // bytes the last may be its CR, so the line counts as too long only from 1026.
    const qsizetype lineLength = bytes.first(std::min(bytes.size(), maxRequestLine + 2)).indexOf(lineEnd);
    if (lineLength < 0)
        return refused(bytes.size() > maxRequestLine + 1 ? Status::UriTooLong : Status::Incomplete);
    HttpRequestHead head;
    if (!readRequestLine(bytes.first(lineLength), head))
        return refused(Status::BadRequest);

    // The search starts at the request line's own CR LF, which is the first half of the blank line
    // when there are no fields; end then equals lineLength.
    const qsizetype end = bytes.first(std::min(bytes.size(), maxSize)).indexOf(headEnd, lineLength);
    if (end < 0)
        return refused(bytes.size() >= maxSize ? Status::FieldsTooLarge : Status::Incomplete);
    if (end > lineLength) {
        // Leaves out the CR LF on either side: for "GET / HTTP/1.1", CR LF, "A: b" and the blank
        // line, lineLength is 14 and end is 20, so the slice is the 4 bytes from 16. The last
        // field therefore has no line end after it, which ends the loop.
        const QByteArrayView fields = bytes.sliced(lineLength + 2, end - lineLength - 2);
        qsizetype start = 0;
        while (start <= fields.size()) {
            const qsizetype next = fields.indexOf(lineEnd, start);
            const QByteArrayView line = fields.sliced(start, (next < 0 ? fields.size() : next) - start);
            // Tested before the line is parsed, so a 49th field is refused as too many even when
            // it is malformed.
            if (head.fields.size() == maxFields)
                return refused(Status::FieldsTooLarge);
            if (!readField(line, head))
                return refused(Status::BadRequest);
            if (next < 0)
                break;
            start = next + 2;
        }
    }
    head.status = Status::Complete;
    head.size = end + headEnd.size();
    return head;
}

QByteArray HttpRequestHead::field(QByteArrayView name) const {
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name)
            return value;
    return {};
}

bool HttpRequestHead::upgradesToWebSocket() const {
    // Both fields must agree, and field() returns the first of a name, so a token in a repeated
    // field is not seen.
    return listsToken(field("upgrade"), "websocket") && listsToken(field("connection"), "upgrade");
}
