#pragma once

#include "core/Chapters.h"
#include "core/Error.h"
#include "core/Take.h"
#include "core/VideoFormat.h"

#include <QList>
#include <QString>

// One kept attempt as it goes into the cut, in frames of the video: [in, out) with its handles.
struct CutClip {
    int section = 0; // position in Take::sections
    QString title;
    qint64 in = 0;
    qint64 out = 0;
    qint64 attemptIn = 0; // the kept attempt itself, within [in, out)
    qint64 attemptOut = 0;

    qint64 length() const { return out - in; }
    bool operator==(const CutClip&) const = default;
};

// A take's kept attempts in script order, cut from the video recorded with it: each section's kept
// attempt with a short handle before and after, so that an editor has room to trim. A handle never
// reaches into the material of another clip, nor past either end of the video.
class RoughCut {
public:
    // `handle` is in seconds. A take placed on the video's timeline is cut where its attempts lie there; any
    // other take is taken to have begun `takeStart` seconds into the video, its pauses recorded along.
    // Fails when no kept attempt is in the video.
    static Result<RoughCut> of(const Take& take, const VideoFormat& video, double handle,
                               double takeStart = 0);

    const QList<CutClip>& clips() const { return m_clips; }
    const VideoFormat& video() const { return m_video; }
    const QString& title() const { return m_title; }
    // The sections whose kept attempt the video does not show, by title: left out of the cut.
    const QStringList& leftOut() const { return m_leftOut; }
    // The cut's length in frames.
    qint64 frames() const;
    // One chapter per clip on the cut's timeline, starting where its attempt does (the first at 0).
    QList<Chapter> chapters() const;

private:
    RoughCut() = default;

    QList<CutClip> m_clips;
    VideoFormat m_video;
    QString m_title;
    QStringList m_leftOut;
};
