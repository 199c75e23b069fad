#pragma once

#include "core/RoughCut.h"

#include <QByteArray>
#include <QString>

// A rough cut as a CMX 3600 edit decision list: one cut event per clip from the video's reel, record times
// from 00:00:00:00 laid end to end, non-drop-frame timecode at the video's frame rate, and a comment with
// each section's title.
namespace CmxEdl {

// `videoPath` names the source clip; `title` the list.
QByteArray encode(const RoughCut& cut, const QString& videoPath, const QString& title);

// "hh:mm:ss:ff" of frame `frame`, counted at `framesPerSecond` rounded to whole frames, as non-drop-frame
// timecode does for rates such as 29.97.
QString timecode(qint64 frame, double framesPerSecond);

} // namespace CmxEdl
