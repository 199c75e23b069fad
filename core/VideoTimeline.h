#pragma once

#include <QList>
#include <optional>

// The time a recording's video shows at each moment of the local monotonic clock. The recorder tells when
// the recording started, paused, resumed and stopped; in between, its video runs with the clock or stands
// still. (A recorder's own duration counter is no substitute: it counts encoded frames, which lag the
// file's timestamps by the encoder's delay and fall further behind after a stall.)
class VideoTimeline {
public:
    // The recording began at `at`: its first frame is then.
    void start(double at);
    // The link found a recording under way at `at`, `video` seconds in, running or paused.
    void join(double at, double video, bool paused);
    void pause(double at);
    void resume(double at);
    // The recording ended at `at`: later moments are past the video's end.
    void stop(double at);

    bool isEmpty() const { return m_marks.isEmpty(); }
    bool paused() const { return !m_marks.isEmpty() && !m_marks.last().running; }
    // The video's time at `at`, within 0 and the end; nothing before anything is known.
    std::optional<double> videoAt(double at) const;
    // The video's length, once it has stopped.
    std::optional<double> end() const { return m_end; }

private:
    // From `at` on, the video runs from `video` with the clock, or stands there.
    struct Mark {
        double at = 0;
        double video = 0;
        bool running = true;
    };

    void mark(double at, bool running);
    double unclampedAt(double at) const;

    QList<Mark> m_marks;
    std::optional<double> m_end;
};
