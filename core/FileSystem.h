#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <system_error>

// Local file access with failures as sentences that name the file: the library file, Markdown
// imports and exports.
namespace FileSystem {

// The path as the standard library takes it, in UTF-8 on every platform.
std::filesystem::path nativePath(const QString& path);

// The system's text for an error code.
QString reason(const std::error_code& code);

// `sentence` translated in the FileSystem context, such as "Could not read “%1”: %2.", with the path and the
// reason filled in: exactly one full stop, whatever the reason ends with.
Error failure(const char* sentence, const QString& path, QString reason);

// True when anything is at `path`, even a broken link.
bool exists(const QString& path);

// All bytes of the regular file at `path`. With a `limit`, a file of more bytes fails with `tooLarge`.
Result<QByteArray> read(const QString& path, qint64 limit = -1, const Error& tooLarge = {});

// Creates the folder and every missing parent; an existing folder is fine.
Result<void> makeFolder(const QString& folder);

// Replaces `path` with `bytes` in one step, then syncs the folder so the rename survives a power cut.
// On any failure the old file is left as it was and no temporary file remains.
Result<void> replace(const QString& path, const QByteArray& bytes);

} // namespace FileSystem
