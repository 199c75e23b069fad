#pragma once

#include "core/Error.h"
#include "core/Recording.h"

#include <QFuture>
#include <QString>

// The file side of the window's script flows: the new-script template, and Markdown files read and
// written on a worker thread. Each future finishes off the UI thread; callers continue with resumeOn().
namespace ScriptFiles {

// "Untitled script" with one empty "Section 1" of 10 seconds, with fresh identifiers.
Recording newScript();

// The export file's name: the title with every "/" replaced by "-", and ".md".
QString exportName(const QString& title);

// The script in the Markdown file at `path`, with fresh identifiers.
QFuture<Result<Recording>> read(const QString& path);

// Writes `recording` as Markdown to `path` in one step; an existing file stays whole on failure. A failure
// reads "Could not export the script. " and the reason.
QFuture<Result<void>> exportTo(const QString& path, const Recording& recording);

} // namespace ScriptFiles
