/*
 * Turns a take's kept attempts into frame ranges of the video. `of` collects the attempts in
 * script order and widens them with handles only afterwards, because each handle depends on the
 * neighbouring clips. `frames` and `chapters` then add up the finished lengths, giving positions
 * on the cut's own timeline.
 */
#include "core/RoughCut.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Where the attempt at `entry` lies in the video, in seconds.
VideoSpan placeOf(const TakeEntry& entry, bool onVideo, double takeStart) {
    if (onVideo)
        return entry.video.value_or(VideoSpan{});
    return {takeStart + entry.enteredAt, takeStart + entry.leftAt};
}

// Handles in frames, each clip's share of the gap to its neighbour in the video, so clips never overlap.
void addHandles(QList<CutClip>& clips, qint64 handle, qint64 videoFrames) {
    // Sorts pointers, so the clips keep their script order while neighbours are found by place in
    // the video. The list must not grow while these pointers are in use.
    QList<CutClip*> inVideo;
    for (CutClip& clip : clips)
        inVideo.append(&clip);
    std::ranges::sort(inVideo, {}, &CutClip::attemptIn);
    for (qsizetype i = 0; i < inVideo.size(); ++i) {
        CutClip& clip = *inVideo.at(i);
        // The previous clip's `out` is already final, so this is what its handle left of the gap.
        const qint64 before = i == 0 ? clip.attemptIn : clip.attemptIn - inVideo.at(i - 1)->out;
        clip.in = clip.attemptIn - std::min(handle, before);
        // With a handle of 25, attempts [100, 200) and [230, 300) in 310 frames become [75, 215)
        // and [215, 310). The last clip has no neighbour to share with, so its remainder is
        // doubled to survive the halving.
        const qint64 gap = i + 1 < inVideo.size() ? inVideo.at(i + 1)->attemptIn - clip.attemptOut
                                                  : 2 * (videoFrames - clip.attemptOut);
        clip.out = clip.attemptOut + std::min(handle, gap / 2);
    }
}

} // namespace

Result<RoughCut> RoughCut::of(const Take& take, const VideoFormat& video, double handle, double takeStart) {
    RoughCut cut;
    cut.m_video = video;
    cut.m_title = take.scriptTitle;
    const bool onVideo = take.onVideo();
    for (int section = 0; section < take.sections.size(); ++section) {
        const std::optional<qsizetype> kept = take.keptAttempt(section);
        if (!kept)
            continue;
        const VideoSpan place = placeOf(take.entries.at(*kept), onVideo, takeStart);
        CutClip clip;
        clip.section = section;
        clip.title = take.sections.at(section).title;
        clip.attemptIn = video.frameAt(place.start);
        clip.attemptOut = video.frameAt(place.end);
        // An attempt that covers no whole frame is reported by title; a section without a kept
        // attempt was skipped above and is not.
        if (clip.attemptOut > clip.attemptIn)
            cut.m_clips.append(clip);
        else
            cut.m_leftOut.append(clip.title);
    }
    // Guarantees at least one clip, which `chapters` needs for its call to `last()`.
    if (cut.m_clips.isEmpty())
        return failure(
            QCoreApplication::translate("RoughCut", "None of the take's kept attempts is in the video."));
    addHandles(cut.m_clips, std::max<qint64>(0, std::llround(handle * video.framesPerSecond())),
               video.frames);
    return cut;
}

qint64 RoughCut::frames() const {
    return std::accumulate(m_clips.cbegin(), m_clips.cend(), qint64(0),
                           [](qint64 sum, const CutClip& clip) { return sum + clip.length(); });
}

QList<Chapter> RoughCut::chapters() const {
    QList<Chapter> chapters;
    qint64 position = 0;
    for (const CutClip& clip : m_clips) {
        // Skips the handle before the attempt: after a clip [75, 215) of 140 frames, one starting
        // at 215 with its attempt at 230 gets 140 + 15 = 155.
        const qint64 start = chapters.isEmpty() ? 0 : position + clip.attemptIn - clip.in;
        if (!chapters.isEmpty())
            chapters.last().end = m_video.secondsAt(start);
        chapters.append({m_video.secondsAt(start), 0, clip.title});
        position += clip.length();
    }
    chapters.last().end = m_video.secondsAt(position);
    return chapters;
}
