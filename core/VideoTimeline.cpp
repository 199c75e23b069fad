#include "core/VideoTimeline.h"

#include <algorithm>

void VideoTimeline::start(double at) {
    m_marks = {Mark{at, 0, true}};
    m_end.reset();
}

void VideoTimeline::join(double at, double video, bool paused) {
    // Whatever paused before the link came is not known: the video is taken to have run since its start.
    start(at - std::max(0.0, video));
    if (paused)
        pause(at);
}

void VideoTimeline::pause(double at) {
    mark(at, false);
}

void VideoTimeline::resume(double at) {
    mark(at, true);
}

void VideoTimeline::stop(double at) {
    if (m_marks.isEmpty() || m_end)
        return;
    m_end = unclampedAt(at);
}

void VideoTimeline::mark(double at, bool running) {
    if (m_marks.isEmpty() || m_end || m_marks.last().running == running)
        return;
    // Moments come in order; one that seems earlier is taken as now.
    at = std::max(at, m_marks.last().at);
    m_marks.append({at, unclampedAt(at), running});
}

double VideoTimeline::unclampedAt(double at) const {
    const auto after = std::ranges::upper_bound(m_marks, at, {}, &Mark::at);
    if (after == m_marks.begin())
        return 0; // before the first frame
    const Mark& mark = *std::prev(after);
    return mark.running ? mark.video + (at - mark.at) : mark.video;
}

std::optional<double> VideoTimeline::videoAt(double at) const {
    if (m_marks.isEmpty())
        return std::nullopt;
    const double video = unclampedAt(at);
    return m_end ? std::min(video, *m_end) : video;
}
