#pragma once

#include "core/Error.h"
#include "core/Recording.h"

#include <QString>
#include <QStringList>

// The Markdown script format and the limits every stored, exported or played script meets.
namespace ScriptFormat {

using ImportError = Error;

// A script from Markdown text holding a Section | Time | Script table; validated.
Result<Recording> parse(const QString& text, const QString& fallbackTitle);

// A script from a local .md or .markdown file of at most 2,000,000 bytes of UTF-8.
Result<Recording> read(const QString& path);

// The trimmed cells of one table row, with escaped pipes and backslashes resolved.
QStringList cells(const QString& row);

// Nothing when the script meets every limit; otherwise the first problem found.
Result<void> validate(const Recording& recording);

// The script as a title heading and one table that reads back to the same script.
Result<QString> markdown(const Recording& recording);

// A small example script file.
const QString& example();

// A request that asks a writing assistant for a script file in this format.
const QString& prompt();

} // namespace ScriptFormat
