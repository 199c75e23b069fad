#pragma once

#include "core/Error.h"
#include "core/Take.h"

#include <QString>
#include <optional>

// A take's chapters written beside the video recorded with it.
namespace ChapterFiles {

// The two files written for one video.
struct Written {
    QString descriptionLines; // <video name>.chapters.txt: lines for a video description
    QString ffmetadata;       // <video name>.ffmetadata: chapters FFmpeg can put into the video
};

// Writes the take's chapters beside `videoPath`, each file in one step, on the video's timeline when the
// take has one (its last chapter ending at `videoEnd` when known). A file already there is never replaced:
// both names then take the first free number ("<video name> 2.chapters.txt").
Result<Written> saveBeside(const QString& videoPath, const Take& take,
                           std::optional<double> videoEnd = std::nullopt);

} // namespace ChapterFiles
