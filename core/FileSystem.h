#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <functional>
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
Error fileError(const char* sentence, const QString& path, QString reason);

// True when anything is at `path`, even a broken link.
bool exists(const QString& path);

// All bytes of the regular file at `path`. With a `limit`, a file of more bytes fails with `tooLarge`.
Result<QByteArray> read(const QString& path, qint64 limit = -1, const Error& tooLarge = {});

// True when a regular file of more than `limit` bytes is at `path`; false otherwise, and on any error
// (reading the file then reports it).
bool isLargerThan(const QString& path, qint64 limit);

// Creates the folder and every missing parent; an existing folder is fine.
Result<void> makeFolder(const QString& folder);

// Replaces `path` with `bytes` in one step, then syncs the folder so the rename survives a power cut.
// The bytes wait in a hidden temporary file beside it, named as no person would name a file (see
// isTemporaryName()). A link at `path` is followed: the file it names is replaced, the link stays. On any
// failure the old file is left as it was and no temporary file remains; only a killed writer leaves one.
Result<void> replace(const QString& path, const QByteArray& bytes);

// As replace(), but asks `stillWanted` once the bytes wait in the temporary file, just before they take
// the file's place: when it says no, nothing is replaced and the result is false. Lets a writer that
// checked the file before encoding notice a change made while it wrote.
Result<bool> replaceIf(const QString& path, const QByteArray& bytes,
                       const std::function<bool()>& stillWanted);

// Writes `bytes` as a new file at `path`, never replacing anything: they wait in a temporary file beside it,
// as with replace(), that takes the name only while nothing has it. False, with nothing left behind, when
// something already has the name.
Result<bool> create(const QString& path, const QByteArray& bytes);

// A free name for a temporary file beside `path`, as replace() names its own, for a file that another
// program writes. Nothing is created.
QString temporaryBeside(const QString& path);

// Syncs the finished file at `temporary` to the disk and gives it the name `path`, never replacing
// anything: false, with the temporary left as it is, when something already has that name.
Result<bool> settle(const QString& temporary, const QString& path);

// True for the names replace() gives its temporary files, and for no other name.
bool isTemporaryName(const QString& fileName);

// Removes from `folder` the temporary files that writers killed during replace() left there: regular
// files of this user with such a name, nothing else. Only for a caller that knows no writer is busy in
// the folder. Best effort: a leftover that cannot be removed costs only space.
void removeTemporaries(const QString& folder);

// Gives the file at `from` the name `to`, never replacing anything already there, and syncs the folder.
Result<void> rename(const QString& from, const QString& to);

// Adds `bytes` at the end of `path` (created when missing) and syncs them to the disk before returning.
// A write that falls short is cut off again, so the file never keeps half of `bytes`.
Result<void> append(const QString& path, const QByteArray& bytes);

// Keeps the first `size` bytes of the file at `path` and syncs it.
Result<void> truncate(const QString& path, qint64 size);

} // namespace FileSystem
