/*
 * Reads JSON text in one forward pass over a shared position, checking the grammar as it goes and
 * building only the strings and integers a caller asks for. A caller peeks at the kind of the next
 * value, then reads or skips it; commas, colons and brackets go through take() and expect(). The
 * first error is kept with its position and later ones are ignored, so a caller may test for
 * failure late and still get the earliest cause from errorMessage(). Skipped values are checked as
 * strictly as read ones, which lets syntaxError() test a whole text by skipping it.
 */
#include "core/JsonCursor.h"

#include <QCoreApplication>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace {

// Deeper nesting than this in values nobody reads is refused rather than risk the stack.
constexpr int maxDepth = 256;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Where strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) first breaks: the start
// of the first ill-formed sequence, or `end` when there is none.
const unsigned char* firstInvalidUtf8(const unsigned char* p, const unsigned char* end) {
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length;
        // The range the second byte may have. Four lead bytes narrow it: E0 and F0 raise the lower
        // end to shut out overlong forms, ED lowers the upper end to shut out surrogates, and F4
        // lowers it to stop at U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        // C0 and C1 could only begin overlong forms and 80 to BF are continuation bytes, so none
        // of them may start a character.
        if (c >= 0xC2 && c <= 0xDF)
            length = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            if (c == 0xF4)
                high = 0x8F;
        } else
            return p;
        // The length is tested first, so that a sequence cut off by the end of the run is reported
        // at its lead byte and p[1] is not read past the end.
        if (end - p < length || p[1] < low || p[1] > high)
            return p;
        for (int i = 2; i < length; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF)
                return p;
        p += length;
    }
    return end;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The four hexadecimal digits of a \\u escape at `pos`, or -1.
int hexUnit(QByteArrayView json, qsizetype pos) {
    // Fewer than four bytes left counts as malformed, so the loop below needs no bounds check of
    // its own.
    if (json.size() - pos < 4)
        return -1;
    int value = 0;
    for (qsizetype i = pos; i < pos + 4; ++i) {
        const int digit = hexValue(json[i]);
        if (digit < 0)
            return -1;
        // Four digits give 0 to 65535, so -1 cannot be mistaken for a value: "00e9" runs through
        // 0, 0, 14 and ends at 14 * 16 + 9 = 233.
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

void JsonCursor::skipWhitespace() {
    while (m_pos < m_json.size()) {
        const char c = m_json[m_pos];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return;
        ++m_pos;
    }
}

// Keeps only the first reason and the position at that moment, so a caller that wants the error
// elsewhere must move m_pos before calling. The result is false in every case, which lets callers
// write "return fail(...)". The reason is stored untranslated and translated in errorMessage().
bool JsonCursor::fail(const char* reason) {
    if (!m_failed) {
        m_failed = true;
        m_reason = reason;
        m_errorAt = m_pos;
    }
    return false;
}

QString JsonCursor::errorMessage() const {
    // Said as such: an error at byte 0 says nothing to someone whose editor saved the file so.
    if (m_json.isEmpty())
        return QCoreApplication::translate("JsonCursor", "The library is not valid JSON: it is empty.");
    if (m_errorAt == 0 &&
        (m_json.startsWith("\xEF\xBB\xBF") || m_json.startsWith("\xFF\xFE") || m_json.startsWith("\xFE\xFF")))
        return QCoreApplication::translate("JsonCursor",
                                           "The library is not valid JSON: it starts with a byte-order mark, "
                                           "which a library file may not have.");
    // Counted only for the message: lines end at line feeds, columns count characters, not bytes.
    const QByteArrayView before = m_json.first(std::min(m_errorAt, m_json.size()));
    // Without an earlier line feed lastIndexOf() gives -1, which makes the line start at 0.
    const qsizetype lineStart = before.lastIndexOf('\n') + 1;
    const QByteArrayView line = before.sliced(lineStart);
    // UTF-8 continuation bytes are left out of the count. For an error right after {"é the four
    // bytes before it hold three characters, so the column is 4 while the byte offset, counted
    // from 0, is also 4.
    const qsizetype column =
        1 + std::count_if(line.begin(), line.end(), [](char c) { return (uchar(c) & 0xC0) != 0x80; });
    return QCoreApplication::translate("JsonCursor",
                                       "The library is not valid JSON: %1 at line %2, column %3 (byte %4).")
        .arg(QCoreApplication::translate("JsonCursor", m_reason))
        .arg(before.count('\n') + 1)
        .arg(column)
        .arg(m_errorAt);
}

// Consumes whitespace but nothing of the value, and judges by the first byte alone: "nul" still
// counts as Null here, and skipLiteral() finds the misspelling.
JsonCursor::Kind JsonCursor::peekKind() {
    if (m_failed)
        return Kind::Invalid;
    skipWhitespace();
    if (m_pos >= m_json.size())
        return Kind::End;
    switch (m_json[m_pos]) {
    case '"':
        return Kind::String;
    case '{':
        return Kind::Object;
    case '[':
        return Kind::Array;
    case 't':
    case 'f':
        return Kind::Literal;
    case 'n':
        return Kind::Null;
    default:
        return m_json[m_pos] == '-' || isDigit(m_json[m_pos]) ? Kind::Number : Kind::Invalid;
    }
}

// A missing character is no error here, which suits optional commas and closing brackets. After a
// failure nothing is taken any more, so loops driven by take() end.
bool JsonCursor::take(char c) {
    if (m_failed)
        return false;
    skipWhitespace();
    if (m_pos < m_json.size() && m_json[m_pos] == c) {
        ++m_pos;
        return true;
    }
    return false;
}

bool JsonCursor::expect(char c) {
    if (take(c))
        return true;
    return fail(m_pos >= m_json.size() ? QT_TRANSLATE_NOOP("JsonCursor", "the text ends too early")
                                       : QT_TRANSLATE_NOOP("JsonCursor", "unexpected character"));
}

bool JsonCursor::atEnd() {
    skipWhitespace();
    return !m_failed && m_pos >= m_json.size();
}

// Adds the raw bytes from `begin` up to `end` to `text`. They are validated first because
// QString::fromUtf8 would quietly put replacement characters in place of bad bytes. On failure
// m_pos moves to the first bad sequence, so that the error points there and not at the end of the
// run; on success m_pos is left to the caller.
bool JsonCursor::appendRun(QString& text, qsizetype begin, qsizetype end) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_json.data());
    if (const auto* bad = firstInvalidUtf8(bytes + begin, bytes + end); bad != bytes + end) {
        m_pos = bad - bytes;
        return fail(QT_TRANSLATE_NOOP("JsonCursor", "a string is not valid UTF-8"));
    }
    // QString::fromUtf8 would drop a U+FEFF that happens to open the run (after an escape, or at the
    // string's start): it is text here, not a byte order mark. Kept by hand, since a decoder object per
    // run made reading a large library twice as slow.
    constexpr unsigned char zeroWidthNoBreakSpace[] = {0xEF, 0xBB, 0xBF};
    while (end - begin >= 3 && std::equal(bytes + begin, bytes + begin + 3, zeroWidthNoBreakSpace)) {
        text += QChar(0xFEFF);
        begin += 3;
    }
    text += QString::fromUtf8(m_json.sliced(begin, end - begin));
    return true;
}

bool JsonCursor::appendEscape(QString& text) {
    // m_pos is on the byte after the backslash; a bad escape is reported where it starts.
    const qsizetype start = m_pos - 1;
    auto invalid = [&](const char* reason) {
        m_pos = start;
        return fail(reason);
    };
    if (m_pos >= m_json.size())
        return fail(QT_TRANSLATE_NOOP("JsonCursor", "the text ends too early"));
    const char c = m_json[m_pos++];
    const char* simple = "\"\\/bfnrt";
    const char* replaced = "\"\\/\b\f\n\r\t";
    // strchr() also finds the terminating zero, so a zero byte after the backslash has to be ruled
    // out separately. Both tables share their order: 'n' is at index 5 in the first, and the line
    // feed at index 5 in the second.
    if (const char* at = std::strchr(simple, c); at && c != '\0') {
        text += QChar(char16_t(replaced[at - simple]));
        return true;
    }
    if (c != 'u')
        return invalid(QT_TRANSLATE_NOOP("JsonCursor", "invalid escape in a string"));
    const int unit = hexUnit(m_json, m_pos);
    if (unit < 0)
        return invalid(QT_TRANSLATE_NOOP("JsonCursor", "invalid escape in a string"));
    m_pos += 4;
    if (QChar::isLowSurrogate(char32_t(unit)))
        return invalid(QT_TRANSLATE_NOOP("JsonCursor", "an unpaired surrogate escape in a string"));
    if (QChar::isHighSurrogate(char32_t(unit))) {
        // Half of a pair on its own would not survive the next save.
        const bool escaped = m_json.sliced(m_pos).startsWith("\\u");
        const int low = escaped ? hexUnit(m_json, m_pos + 2) : -1;
        if (low < 0 || !QChar::isLowSurrogate(char32_t(low)))
            return invalid(QT_TRANSLATE_NOOP("JsonCursor", "an unpaired surrogate escape in a string"));
        m_pos += 6;
        text += QChar(char16_t(unit));
        text += QChar(char16_t(low));
        return true;
    }
    text += QChar(char16_t(unit));
    return true;
}

// Copies the text in runs between escapes rather than byte by byte: a\nb gives the run "a", the
// escape, then the run "b". Looking for quotes and backslashes bytewise is sound because every
// byte of a multi-byte UTF-8 character is 0x80 or above.
std::optional<QString> JsonCursor::string() {
    if (!expect('"'))
        return std::nullopt;
    QString text;
    qsizetype runStart = m_pos;
    while (m_pos < m_json.size()) {
        const char c = m_json[m_pos];
        if (c == '"') {
            if (!appendRun(text, runStart, m_pos))
                return std::nullopt;
            ++m_pos;
            return text;
        }
        if (c == '\\') {
            if (!appendRun(text, runStart, m_pos))
                return std::nullopt;
            ++m_pos;
            if (!appendEscape(text))
                return std::nullopt;
            runStart = m_pos;
            continue;
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
            fail(QT_TRANSLATE_NOOP("JsonCursor", "a control character inside a string"));
            return std::nullopt;
        }
        ++m_pos;
    }
    fail(QT_TRANSLATE_NOOP("JsonCursor", "the text ends too early"));
    return std::nullopt;
}

// Moves past a number by the JSON grammar without computing it; `integral` turns false once a
// fraction or an exponent is seen. Whitespace must already be skipped.
bool JsonCursor::skipNumber(bool& integral) {
    const qsizetype start = m_pos;
    auto digits = [&] {
        const qsizetype from = m_pos;
        while (m_pos < m_json.size() && isDigit(m_json[m_pos]))
            ++m_pos;
        return m_pos > from;
    };
    integral = true;
    if (m_pos < m_json.size() && m_json[m_pos] == '-')
        ++m_pos;
    // A leading zero stands alone: of 01 only the 0 is taken, and the 1 is left for whatever the
    // caller expects next to reject.
    if (m_pos < m_json.size() && m_json[m_pos] == '0')
        ++m_pos;
    else if (!digits())
        return fail(QT_TRANSLATE_NOOP("JsonCursor", "invalid number"));
    if (m_pos < m_json.size() && m_json[m_pos] == '.') {
        ++m_pos;
        integral = false;
        if (!digits())
            return fail(QT_TRANSLATE_NOOP("JsonCursor", "invalid number"));
    }
    if (m_pos < m_json.size() && (m_json[m_pos] == 'e' || m_json[m_pos] == 'E')) {
        ++m_pos;
        integral = false;
        if (m_pos < m_json.size() && (m_json[m_pos] == '+' || m_json[m_pos] == '-'))
            ++m_pos;
        if (!digits())
            return fail(QT_TRANSLATE_NOOP("JsonCursor", "invalid number"));
    }
    return m_pos > start;
}

// The outer optional is empty when the text is no valid number, which fails the cursor. The inner
// one is empty when the number is valid but no qint64, such as 1.5 or 9223372036854775808; the
// cursor is then past it and reading can go on.
std::optional<std::optional<qint64>> JsonCursor::integer() {
    skipWhitespace();
    const qsizetype start = m_pos;
    bool integral = true;
    if (m_failed || !skipNumber(integral))
        return std::nullopt;
    const char* first = m_json.data() + start;
    const char* last = m_json.data() + m_pos;
    if (integral) {
        qint64 value = 0;
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last)
            return std::optional<qint64>();
        return std::optional<qint64>(value);
    }
    // 10.0 and 1e3 are whole numbers too.
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The upper bound is excluded because 2^63 is exact as a double but one more than the largest
    // qint64; casting it would be undefined. The lower bound, -2^63, does fit.
    if (error != std::errc() || end != last || !std::isfinite(value) || std::trunc(value) != value ||
        value < -9223372036854775808.0 || value >= 9223372036854775808.0)
        return std::optional<qint64>();
    return std::optional<qint64>(static_cast<qint64>(value));
}

bool JsonCursor::skipLiteral() {
    for (const char* literal : {"true", "false", "null"}) {
        const qsizetype length = qsizetype(std::strlen(literal));
        if (m_json.sliced(m_pos).startsWith(QByteArrayView(literal, length))) {
            m_pos += length;
            return true;
        }
    }
    return fail(QT_TRANSLATE_NOOP("JsonCursor", "unexpected character"));
}

// Expects m_pos on the opening bracket. An empty container returns early, so a comma must be
// followed by another member: in [1,] the closing bracket is met where a value is due and fails.
bool JsonCursor::skipContainer(int depth) {
    const char close = m_json[m_pos] == '{' ? '}' : ']';
    ++m_pos;
    if (take(close))
        return true;
    do {
        if (close == '}' && (!string() || !expect(':')))
            return false;
        if (!skipValue(depth + 1))
            return false;
    } while (take(','));
    return expect(close);
}

bool JsonCursor::skipValue(int depth) {
    // The outermost value has depth 0, so 257 arrays inside one another still pass if the
    // innermost is empty, while a value inside that one is at depth 257 and fails.
    if (depth > maxDepth)
        return fail(QT_TRANSLATE_NOOP("JsonCursor", "values are nested too deeply"));
    bool integral = true;
    switch (peekKind()) {
    case Kind::String:
        return string().has_value();
    case Kind::Number:
        return skipNumber(integral);
    case Kind::Object:
    case Kind::Array:
        return skipContainer(depth);
    case Kind::Literal:
    case Kind::Null:
        return skipLiteral();
    case Kind::End:
        return fail(QT_TRANSLATE_NOOP("JsonCursor", "the text ends too early"));
    // A cursor that had already failed also arrives here, and fail() then keeps its earlier
    // reason.
    case Kind::Invalid:
        return fail(QT_TRANSLATE_NOOP("JsonCursor", "unexpected character"));
    }
    return false;
}

bool JsonCursor::skipValue() {
    return skipValue(0);
}

std::optional<QString> JsonCursor::syntaxError(QByteArrayView json) {
    JsonCursor cursor(json);
    if (cursor.skipValue() && cursor.atEnd())
        return std::nullopt;
    // Reached without a failure only when one whole value was read and something follows. atEnd()
    // has skipped the whitespace, so the error points at the first extra byte: byte 2 in "1 2".
    if (!cursor.failed())
        cursor.fail(QT_TRANSLATE_NOOP("JsonCursor", "unexpected text after the end"));
    return cursor.errorMessage();
}
