#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <utility>

// The start of an HTTP/1.x request (request line and header fields), read strictly and within fixed
// bounds, so that a client never makes the viewer's server hold more than a few kilobytes for it.
struct HttpRequestHead {
    static constexpr qsizetype maxRequestLine = 1024;
    static constexpr qsizetype maxSize = 8192; // the whole head, its closing blank line included
    static constexpr int maxFields = 48;

    // Complete, still arriving, or refused with the status that says why.
    enum class Status { Complete, Incomplete, BadRequest = 400, UriTooLong = 414, FieldsTooLarge = 431 };

    // Reads the head at the start of `bytes`, what has arrived so far. A refusal comes as soon as the bytes
    // show one: a malformed request line is refused before its fields arrive.
    static HttpRequestHead read(QByteArrayView bytes);

    Status status = Status::Incomplete;
    // The bytes of the head, its blank line included; 0 unless complete.
    qsizetype size = 0;
    QByteArray method;
    // The request target without its query.
    QByteArray path;
    // Field names in lower case, values without surrounding blanks, in the order they came.
    QList<std::pair<QByteArray, QByteArray>> fields;

    // The value of the first field named `name` (lower case), or empty.
    QByteArray field(QByteArrayView name) const;
    // Asks to switch the connection to the WebSocket protocol.
    bool upgradesToWebSocket() const;
};
