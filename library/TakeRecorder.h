#pragma once

#include "core/Recording.h"
#include "core/Take.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Store;
class VideoTimeline;

// Watches a Store's playback and writes down what really happened as takes: each stay in a section, and
// each retake as the end of one attempt and the start of the next. A take begins when playback
// starts from a stopped, cued section (or replays a finished script) and ends when the script completes,
// is rewound to its first section, another script is chosen, the script is edited or deleted, or
// endTake() is called (the program quits, the recorder went away). Times come from `now`, the clock the
// Store counts down on; while a video is recorded along, each stay is placed on its timeline too.
class TakeRecorder : public QObject {
    Q_OBJECT

public:
    TakeRecorder(Store& store, std::function<double()> now,
                 std::function<QDateTime()> wallClock = &QDateTime::currentDateTimeUtc,
                 QObject* parent = nullptr);

    bool takeInProgress() const { return m_take.has_value(); }
    // Ends the take in progress now, if any, for `why`.
    void endTake(TakeEnd why = TakeEnd::Quit);
    // The file of the video recorded along with the takes: the take in progress and each one begun until
    // it changes name it. Empty for none.
    void setVideoPath(const QString& path);
    // The timeline of that video, on the clock `now`: the take in progress (unless it has one already) and
    // each take begun until it changes are placed on it. None for no video.
    void setVideoTimeline(std::shared_ptr<const VideoTimeline> timeline);

Q_SIGNALS:
    // The take in progress began or changed: a section entered or left, a pause, a hold, its video. `take`
    // is it as it would end now.
    void takeChanged(const Take& take);
    void takeEnded(const Take& take);

private:
    // The parts of the Store's state whose changes tell what happened.
    struct Seen {
        int index = 0;
        bool running = false;
        bool waiting = false;
        bool finished = false;
        bool started = false;
        bool cued = false;

        bool operator==(const Seen&) const = default;
    };

    Seen current() const;
    void observe();
    void retaken();
    std::optional<TakeEnd> libraryEnd() const;
    void follow(const Seen& was, const Seen& is, double now);
    void begin(const Seen& is, double now);
    void advanceTo(int index);
    void enter(int section, double at);
    void leave(double at, TakeExit exit);
    void finish(double at, TakeExit exit, TakeEnd end);
    void closePause(double now);
    double offset(double time) const { return time - m_origin; }
    Take placedOnVideo(Take take) const;
    Take asItWouldEnd(double now) const;

    Store& m_store;
    std::function<double()> m_now;
    std::function<QDateTime()> m_wallClock;
    Seen m_seen;

    std::optional<Take> m_take;
    QString m_videoPath;
    std::shared_ptr<const VideoTimeline> m_timeline;     // for takes that begin
    std::shared_ptr<const VideoTimeline> m_takeTimeline; // the take in progress's
    Recording m_script;                                  // the script as it was when the take began
    double m_origin = 0;                                 // the clock when the take began
    std::optional<double> m_deadline;    // while running: when the current section reaches zero
    std::optional<double> m_pausedSince; // while stopped or paused
    std::optional<double> m_heldSince;   // while held at zero
};
