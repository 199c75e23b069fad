#pragma once

#include "core/Error.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// What a video file holds, as far as cutting it goes: its picture, its frames and whether it has sound.
struct VideoFormat {
    int width = 0;
    int height = 0;
    qint64 frameRateNumerator = 30;
    qint64 frameRateDenominator = 1;
    qint64 sampleAspectNumerator = 1;
    qint64 sampleAspectDenominator = 1;
    qint64 frames = 0;     // video frames in the file
    double videoStart = 0; // the first frame's time stamp in the file, in seconds
    bool hasAudio = false;

    double framesPerSecond() const { return double(frameRateNumerator) / double(frameRateDenominator); }
    // Where frame `frame` begins, in seconds from the first frame.
    double secondsAt(qint64 frame) const {
        return double(frame) * double(frameRateDenominator) / double(frameRateNumerator);
    }
    // The frame nearest to `seconds` from the first frame, within the file.
    qint64 frameAt(double seconds) const;

    // The arguments that make ffprobe describe the file at `path` as fromProbe() reads it. The path is
    // given as a file URL, so that no name can be taken for an option or another protocol.
    static QStringList probeArguments(const QString& path);
    // The description ffprobe printed for the file `path` (named in errors).
    static Result<VideoFormat> fromProbe(QByteArrayView json, const QString& path);
};

// The name of the local file at `path` as FFmpeg's tools read it: never an option, never another protocol.
QString ffmpegFileUrl(const QString& path);
