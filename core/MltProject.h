#pragma once

#include "core/RoughCut.h"

#include <QByteArray>
#include <QString>

// A rough cut as an MLT XML project, as melt renders it and Shotcut opens it for editing: a profile of the
// video's picture and frame rate, the video as one producer, one timeline track whose playlist holds an
// entry per clip, and a marker where each section starts.
namespace MltProject {

// `videoPath` is the video the clips come from; `title` names the project.
QByteArray encode(const RoughCut& cut, const QString& videoPath, const QString& title);

} // namespace MltProject
