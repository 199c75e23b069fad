#pragma once

#include "core/Error.h"
#include "core/VideoFormat.h"

#include <QFuture>
#include <QString>

// Reads what a video file holds with ffprobe, off the UI thread.
namespace VideoProbe {

// The format of the video at `path`, or why it could not be read; `program` is ffprobe's name or path.
QFuture<Result<VideoFormat>> read(const QString& path, const QString& program = QStringLiteral("ffprobe"));

} // namespace VideoProbe
