#pragma once

#include "core/Error.h"
#include "core/Recording.h"
#include "core/Take.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A stretch of a video or an episode, in seconds from its start.
struct Chapter {
    double start = 0;
    double end = 0;
    QString title;
};

// Chapter lists from a take or from a script's plan, and the chapter files that players and sites read.
namespace Chapters {

// The chapter files: description lines, WebVTT, FFmpeg metadata, Podcasting 2.0 JSON.
enum class Format { YouTube, WebVtt, FfMetadata, PodcastJson };

// One chapter per stay in a section, starting where the section was entered. Pauses are left out of the
// times unless `keepPauses`: the recording is usually paused along with the script.
QList<Chapter> fromTake(const Take& take, bool keepPauses = false);
// The chapters of the video recorded with a take: one for each section the video shows, starting where
// the section's kept attempt began in it (else its last stay the video shows); each ends where the next
// begins, the last at `videoEnd` (by default where the take's last stay in the video ended).
QList<Chapter> onVideo(const Take& take, std::optional<double> videoEnd = std::nullopt);
// The chapters of a take as they are exported: on its video's timeline when it has one.
QList<Chapter> ofTake(const Take& take, bool keepPauses = false);
// One chapter per section, at its planned times.
QList<Chapter> fromRecording(const Recording& recording);

// Each chapter's length in whole seconds as a list of them shows it: from its listed start to the next
// one's (the last to its end), every time with its fraction dropped and the first at 0:00, so that the
// lengths add up to the listed end.
QList<qint64> listedLengths(const QList<Chapter>& chapters);
// Each stay of `take` in whole seconds, as the take's chapters list them (pauses left out): the one rule
// by which a section's time is rounded wherever it is shown or used.
QList<qint64> entrySeconds(const Take& take);
// "m:ss Title" lines ("h:mm:ss" from an hour on) for a video description; the first at 0:00.
QString youtube(const QList<Chapter>& chapters);
// Sentences about what keeps the site from showing these chapters: fewer than 3, or one under 10 seconds.
QStringList youtubeWarnings(const QList<Chapter>& chapters);
// A WebVTT file of chapter cues.
QString webVtt(const QList<Chapter>& chapters);
// An FFmpeg metadata file with millisecond chapters, titled `title`.
QString ffmetadata(const QList<Chapter>& chapters, const QString& title);
// Podcasting 2.0 JSON chapters (version 1.2.0).
QByteArray podcastJson(const QList<Chapter>& chapters);

// `chapters` as a file of `format`; `title` names the whole where the format has a place for it.
QByteArray encode(Format format, const QList<Chapter>& chapters, const QString& title);

// Writes a chapters file in one step; an old file stays whole on any failure.
Result<void> save(const QString& path, const QByteArray& bytes);

} // namespace Chapters
