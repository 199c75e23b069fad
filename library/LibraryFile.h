#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QString>

// Whole-file reads and durable atomic replaces, with failures as sentences that name the file.
namespace LibraryFile {

// True when anything is at `path`, even a broken link.
bool exists(const QString& path);

// All bytes of the regular file at `path`.
Result<QByteArray> read(const QString& path);

// Creates the folder and every missing parent; an existing folder is fine.
Result<void> makeFolder(const QString& folder);

// Replaces `path` with `bytes` in one step, then syncs the folder so the rename survives a power cut.
// On any failure the old file is left as it was and no temporary file remains.
Result<void> replace(const QString& path, const QByteArray& bytes);

} // namespace LibraryFile
