#pragma once

#include "core/Recording.h"
#include "core/Take.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

class Store;

// Watches a Store's playback and writes down what really happened as takes. A take begins when playback
// starts from a stopped, cued section (or replays a finished script) and ends when the script completes,
// is rewound to its first section, another script is chosen, the script is edited or deleted, or
// endTake() is called (the program quits). Times come from `now`, the clock the Store counts down on.
class TakeRecorder : public QObject {
    Q_OBJECT

public:
    TakeRecorder(Store& store, std::function<double()> now,
                 std::function<QDateTime()> wallClock = &QDateTime::currentDateTimeUtc,
                 QObject* parent = nullptr);

    // True while a take is being recorded.
    bool recording() const { return m_take.has_value(); }
    // Ends the take in progress now, if any.
    void endTake();
    // The video file recorded along with the takes: the take in progress and each one begun until the path
    // changes record it. Empty for none.
    void setRecordingPath(const QString& path);

Q_SIGNALS:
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
    };

    Seen current() const;
    void observe();
    std::optional<TakeEnd> libraryEnd() const;
    void follow(const Seen& was, const Seen& is, double now);
    void begin(const Seen& is, double now);
    void advanceTo(int index);
    void enter(int section, double at);
    void leave(double at, TakeExit exit);
    void finish(double at, TakeExit exit, TakeEnd end);
    void closePause(double now);
    double offset(double time) const { return time - m_origin; }

    Store& m_store;
    std::function<double()> m_now;
    std::function<QDateTime()> m_wallClock;
    Seen m_seen;

    std::optional<Take> m_take;
    QString m_recordingPath;
    Recording m_script;                  // the script as it was when the take began
    double m_origin = 0;                 // the clock when the take began
    std::optional<double> m_deadline;    // while running: when the current section reaches zero
    std::optional<double> m_pausedSince; // while stopped or paused
    std::optional<double> m_heldSince;   // while held at zero
};
