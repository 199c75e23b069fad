#pragma once

#include "core/ScriptFormat.h"

#include <string>

// One text for a parse outcome, so that case tables compare a whole result at once: either the error
// message, or "Title: <title>" followed by one "<title> | <seconds> | <script>" line per section.
inline std::string describe(const Result<Recording>& result) {
    if (!result)
        return result.error().message.toStdString();
    std::string text = "Title: " + result->title.toStdString() + "\n";
    for (const Cue& cue : result->cues)
        text += cue.title.toStdString() + " | " + std::to_string(cue.seconds) + " | " +
                cue.script.toStdString() + "\n";
    return text;
}

// The usual three-column header and separator, followed by `rows`.
inline QString table(const QString& rows) {
    return QStringLiteral("| Section | Time | Script |\n| --- | --- | --- |\n") + rows;
}
