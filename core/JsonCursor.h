#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

// A one-token-at-a-time reader of JSON text, for decoders that know the shape they expect.
// It keeps the first syntax error with its byte offset; after an error every read fails.
class JsonCursor {
public:
    // The kinds of value, told apart by their first byte.
    enum class Kind { End, String, Number, Object, Array, Literal, Null, Invalid };

    explicit JsonCursor(QByteArrayView json) : m_json(json) {}

    // The kind of the next value, after whitespace; nothing is consumed.
    Kind peekKind();
    // Consumes `c` when it is the next byte after whitespace.
    bool take(char c);
    // Consumes `c`, or fails with a syntax error.
    bool expect(char c);
    // Reads a string token, unescaped.
    std::optional<QString> string();
    // Reads a number token as a whole 64-bit integer; nothing when it is not one
    // (a fraction, or out of range). A number that is not valid JSON is a syntax error.
    std::optional<std::optional<qint64>> integer();
    // Skips one value of any kind.
    bool skipValue();
    // True when only whitespace is left.
    bool atEnd();

    bool failed() const { return m_failed; }
    // "The library is not valid JSON: <reason> at line <n>, column <n> (byte <offset>)."; an empty
    // document, and one that opens with a byte-order mark, are said as such.
    QString errorMessage() const;

    // The syntax error of the whole document, or nothing when it is valid JSON.
    static std::optional<QString> syntaxError(QByteArrayView json);

private:
    void skipWhitespace();
    bool fail(const char* reason);
    bool skipNumber(bool& integral);
    bool skipLiteral();
    bool skipContainer(int depth);
    bool skipValue(int depth);
    bool appendEscape(QString& text);
    bool appendRun(QString& text, qsizetype begin, qsizetype end);

    QByteArrayView m_json;
    qsizetype m_pos = 0;
    bool m_failed = false;
    const char* m_reason = "";
    qsizetype m_errorAt = 0;
};
