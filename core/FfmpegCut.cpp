/*
 * Prepares an FFmpeg run that joins the clips of a rough cut into one file, and reads its
 * progress. The text from filterGraph has to be in the file at `graphPath` before the run that
 * arguments describes. That graph ends in the labels [v] and, with sound, [a], which arguments
 * maps, so `hasAudio` must agree with the cut's video.
 */
#include "core/FfmpegCut.h"

#include <QFileInfo>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

QString number(double seconds) {
    // Moving the first frame's start back by half a frame can give a time below zero, which
    // becomes 0. Fixed notation with six decimals keeps microseconds and never yields an exponent.
    return QString::number(std::max(0.0, seconds), 'f', 6);
}

} // namespace

namespace FfmpegCut {

Container containerFor(const QString& videoPath) {
    const QString suffix = QFileInfo(videoPath).suffix().toLower();
    if (suffix == u"mp4" || suffix == u"m4v")
        return {u".mp4"_s, u"mp4"_s};
    if (suffix == u"mov")
        return {u".mov"_s, u"mov"_s};
    // Any other suffix, or none, ends up in Matroska.
    return {u".mkv"_s, u"matroska"_s};
}

QString filterGraph(const RoughCut& cut) {
    const VideoFormat& video = cut.video();
    // Picture cuts fall halfway between frames, so a slightly rounded timestamp cannot add or lose
    // a frame. At 25 frames per second, with the video starting at 0, frames 10 to 20 are trimmed
    // from 0.38 to 0.78, which keeps 0.40 to 0.76, frames 10 to 19.
    const double halfFrame = video.secondsAt(1) / 2;
    QString graph;
    QString joined;
    for (qsizetype i = 0; i < cut.clips().size(); ++i) {
        const CutClip& clip = cut.clips().at(i);
        const double in = video.videoStart + video.secondsAt(clip.in);
        const double out = video.videoStart + video.secondsAt(clip.out);
        const QString n = QString::number(i);
        // concat expects each segment to start at time zero, hence the reset of the timestamps.
        graph += u"[0:v:0]trim=start=%1:end=%2,setpts=PTS-STARTPTS[v%3];\n"_s.arg(number(in - halfFrame),
                                                                                  number(out - halfFrame), n);
        joined += u"[v"_s + n + u']';
        if (video.hasAudio) {
            // Sound has no frame grid to miss, so it is cut at the exact times.
            graph += u"[0:a:0]atrim=start=%1:end=%2,asetpts=PTS-STARTPTS[a%3];\n"_s.arg(number(in),
                                                                                        number(out), n);
            joined += u"[a"_s + n + u']';
        }
    }
    // concat reads its inputs segment by segment, so the labels must run [v0][a0][v1][a1].
    return graph + joined + u"concat=n=%1:v=1:a=%2[v]"_s.arg(cut.clips().size()).arg(video.hasAudio ? 1 : 0) +
           (video.hasAudio ? u"[a]\n"_s : u"\n"_s);
}

QStringList arguments(const QString& videoPath, const QString& graphPath, const QString& chaptersPath,
                      const QString& outputPath, const Container& container, bool hasAudio) {
    // Input order matters: the video is input 0, as the graph's labels assume, and the chapters
    // file is input 1. With -n FFmpeg refuses to overwrite an existing output.
    QStringList arguments{u"-nostdin"_s,
                          u"-hide_banner"_s,
                          u"-v"_s,
                          u"error"_s,
                          u"-nostats"_s,
                          u"-progress"_s,
                          u"pipe:1"_s,
                          u"-n"_s,
                          u"-i"_s,
                          ffmpegFileUrl(videoPath),
                          u"-f"_s,
                          u"ffmetadata"_s,
                          u"-i"_s,
                          ffmpegFileUrl(chaptersPath),
                          u"-filter_complex_script"_s,
                          ffmpegFileUrl(graphPath),
                          u"-map"_s,
                          u"[v]"_s};
    if (hasAudio)
        arguments << u"-map"_s << u"[a]"_s << u"-c:a"_s << u"aac"_s << u"-b:a"_s << u"192k"_s;
    // Both 1s refer to the second input, so title and chapters come from the chapters file.
    arguments << u"-map_metadata"_s << u"1"_s << u"-map_chapters"_s << u"1"_s << u"-c:v"_s << u"libx264"_s
              << u"-preset"_s << u"veryfast"_s << u"-crf"_s << u"18"_s << u"-pix_fmt"_s << u"yuv420p"_s
              << u"-f"_s << container.muxer << ffmpegFileUrl(outputPath);
    return arguments;
}

std::optional<double> progressSeconds(QByteArrayView line) {
    // FFmpeg's out_time_ms is in microseconds too.
    for (const QByteArrayView key : {QByteArrayView("out_time_us="), QByteArrayView("out_time_ms=")}) {
        if (!line.startsWith(key))
            continue;
        bool ok = false;
        const qint64 microseconds = line.sliced(key.size()).trimmed().toLongLong(&ok);
        // out_time_us=1500000 gives 1.5; a value that is no number, such as N/A, or is negative
        // gives nothing.
        if (ok && microseconds >= 0)
            return double(microseconds) / 1e6;
    }
    return std::nullopt;
}

} // namespace FfmpegCut
