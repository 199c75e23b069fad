#pragma once

#include <QString>
#include <expected>

// A failure as the user reads it: one complete sentence.
struct Error {
    QString message;
};

// The value of an operation that can fail.
template <typename T>
using Result = std::expected<T, Error>;

// Shorthand for returning a failure.
inline std::unexpected<Error> failure(QString message) {
    return std::unexpected(Error{std::move(message)});
}
