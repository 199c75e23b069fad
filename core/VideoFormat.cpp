/*
 * Asks ffprobe about a video file and turns its JSON answer into a VideoFormat. probeArguments
 * names the entries to print, and fromProbe picks the first real video stream, then reads its
 * size, rate, start and frame count, falling back on other fields where one is unusable. A file
 * without a picture, rate, size or length gives an error that names it, so a returned format has
 * positive dimensions, rate and frame count.
 */
#include "core/VideoFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// "30000/1001" or "1:1"; nothing for "0/0", "N/A" and the like.
std::optional<std::pair<qint64, qint64>> ratioOf(const QJsonValue& value, QChar separator) {
    const QStringList parts = value.toString().split(separator);
    if (parts.size() != 2)
        return std::nullopt;
    bool numeratorOk = false, denominatorOk = false;
    const qint64 numerator = parts.at(0).toLongLong(&numeratorOk);
    const qint64 denominator = parts.at(1).toLongLong(&denominatorOk);
    if (!numeratorOk || !denominatorOk || numerator <= 0 || denominator <= 0)
        return std::nullopt;
    return std::pair{numerator, denominator};
}

// ffprobe writes its numbers as text.
std::optional<double> numberOf(const QJsonValue& value) {
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

QString quoted(const QString& path) {
    return u"\u201c"_s + QDir::toNativeSeparators(path) + u"\u201d"_s;
}

} // namespace

qint64 VideoFormat::frameAt(double seconds) const {
    // The upper bound is `frames` itself, one past the last frame's index, so a time beyond the
    // end gives the end of the file. At 30 frames per second, 1.02 s is 30.6 and rounds to frame
    // 31.
    return std::clamp<qint64>(std::llround(seconds * framesPerSecond()), 0, frames);
}

// The entries listed must cover each key that fromProbe looks up; one left out here would simply
// read as absent there.
QStringList VideoFormat::probeArguments(const QString& path) {
    return {u"-v"_s,
            u"error"_s,
            u"-print_format"_s,
            u"json"_s,
            u"-show_entries"_s,
            u"stream=codec_type,width,height,sample_aspect_ratio,r_frame_rate,avg_frame_rate,start_time,"
            "duration,nb_frames:stream_disposition=attached_pic:format=start_time,duration"_s,
            u"-i"_s,
            ffmpegFileUrl(path)};
}

Result<VideoFormat> VideoFormat::fromProbe(QByteArrayView json, const QString& path) {
    // Output that is not JSON becomes an empty object, so it ends in the "holds no video" error
    // below.
    const QJsonObject probe = QJsonDocument::fromJson(json.toByteArray()).object();
    const QJsonArray streams = probe.value(u"streams").toArray();
    const auto isPicture = [](const QJsonValue& stream) {
        // Cover art is listed as a video stream too, marked as an attached picture. A stream
        // without that mark reads as 0 and counts as video.
        return stream[u"codec_type"].toString() == u"video" &&
               stream[u"disposition"][u"attached_pic"].toInt() == 0;
    };
    const auto video = std::ranges::find_if(streams, isPicture);
    if (video == streams.end())
        return failure(
            QCoreApplication::translate("VideoFormat", "The file %1 holds no video.").arg(quoted(path)));
    const QJsonObject stream = video->toObject();
    const QJsonObject container = probe.value(u"format").toObject();
    // A rate such as "0/0" yields nothing from ratioOf, and the average rate is tried instead.
    const auto rate = ratioOf(stream.value(u"r_frame_rate"), u'/')
                          ? ratioOf(stream.value(u"r_frame_rate"), u'/')
                          : ratioOf(stream.value(u"avg_frame_rate"), u'/');
    const int width = stream.value(u"width").toInt();
    const int height = stream.value(u"height").toInt();
    if (!rate || width <= 0 || height <= 0)
        return failure(QCoreApplication::translate(
                           "VideoFormat", "The video in %1 has no frame rate or size that can be read.")
                           .arg(quoted(path)));
    VideoFormat format;
    format.width = width;
    format.height = height;
    format.frameRateNumerator = rate->first;
    format.frameRateDenominator = rate->second;
    // An unknown aspect such as "0:1" or "N/A" leaves the default of square pixels, 1:1.
    if (const auto aspect = ratioOf(stream.value(u"sample_aspect_ratio"), u':')) {
        format.sampleAspectNumerator = aspect->first;
        format.sampleAspectDenominator = aspect->second;
    }
    // Also needed for the last fallback of the frame count, where the container's duration
    // includes any delay before the video. With a container start of 0, a video start of 0.5 s and
    // a duration of 10 s at 30 frames per second, that gives 9.5 * 30 = 285 frames.
    const double containerStart = numberOf(container.value(u"start_time")).value_or(0);
    format.videoStart = numberOf(stream.value(u"start_time")).value_or(containerStart);
    format.hasAudio = std::ranges::any_of(
        streams, [](const QJsonValue& each) { return each[u"codec_type"].toString() == u"audio"; });
    // The count the file states, else its length in frames: Matroska states neither for the stream.
    if (const qint64 counted = stream.value(u"nb_frames").toString().toLongLong(); counted > 0)
        format.frames = counted;
    else if (const auto length = numberOf(stream.value(u"duration")))
        format.frames = std::llround(*length * format.framesPerSecond());
    else if (const auto whole = numberOf(container.value(u"duration")))
        format.frames =
            std::llround((*whole - (format.videoStart - containerStart)) * format.framesPerSecond());
    // The count is still 0 when none of the three sources could be read, so this catches that case
    // as well.
    if (format.frames <= 0)
        return failure(QCoreApplication::translate("VideoFormat",
                                                   "The video in %1 is empty or its length cannot be read.")
                           .arg(quoted(path)));
    return format;
}

QString ffmpegFileUrl(const QString& path) {
    // A relative path is resolved against this process's working directory, so the tool's own
    // directory does not matter.
    return u"file:"_s + QFileInfo(path).absoluteFilePath();
}
