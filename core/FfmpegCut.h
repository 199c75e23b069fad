#pragma once

#include "core/RoughCut.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>

// How FFmpeg renders a rough cut into a video file of its own: each clip trimmed from the video at its
// frames, the clips joined, the cut's chapters written into the file.
namespace FfmpegCut {

// The file type of the cut: the video's own where FFmpeg writes H.264 and AAC into it, else Matroska.
struct Container {
    QString suffix; // ".mkv"
    QString muxer;  // "matroska"
};
Container containerFor(const QString& videoPath);

// The filter graph that trims and joins the clips, for -filter_complex_script. Frames are cut half a frame
// early so that time stamps rounded by the container still fall on the right side of each cut.
QString filterGraph(const RoughCut& cut);

// The arguments that render `videoPath` through the graph in the file `graphPath`, with the chapters of
// the FFmpeg metadata file `chaptersPath`, into a new file `outputPath` of `container`'s type. Every path
// is given as a file URL and FFmpeg never replaces a file, so no name can change what it does.
QStringList arguments(const QString& videoPath, const QString& graphPath, const QString& chaptersPath,
                      const QString& outputPath, const Container& container, bool hasAudio);

// The seconds of the cut written so far, from one line of FFmpeg's -progress output; nothing for others.
std::optional<double> progressSeconds(QByteArrayView line);

} // namespace FfmpegCut
