#pragma once

#include "core/Recording.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <optional>

class Store;

// Plays one script section by section against a deadline on a monotonic clock, so that late or missed
// ticks never make a section longer or shorter. The script is passed to each call (nullptr when none is
// selected). Each operation changes the state as one step, then emits the Store's change signal of every
// property that changed.
class PlaybackEngine {
    Q_DECLARE_TR_FUNCTIONS(PlaybackEngine)

public:
    PlaybackEngine(Store& store, std::function<double()> now);
    PlaybackEngine(const PlaybackEngine&) = delete;
    PlaybackEngine& operator=(const PlaybackEngine&) = delete;

    int index() const { return m_state.index; }
    double remaining() const { return m_state.remaining; }
    bool running() const { return m_state.running; }
    bool finished() const { return m_state.finished; }
    bool started() const { return m_state.started; }
    bool waiting() const { return m_state.waiting; }
    bool autoAdvance() const { return m_state.autoAdvance; }
    void setAutoAdvance(bool autoAdvance);

    const Cue* cue(const Recording* recording) const;
    const Cue* nextCue(const Recording* recording) const;
    qint64 total(const Recording* recording) const;
    double elapsed(const Recording* recording) const;
    // The state's name, leaving out the library's loading.
    QString stateLabel() const;
    QString actionLabel(const Recording* recording) const;
    // A section of `recording` waits for a start that begins a new take: nothing has started yet, or the
    // script is complete and the next start replays it.
    bool cued(const Recording* recording) const;
    bool isCountdown(const Recording* recording) const;
    bool dotActive(const Recording* recording, int dot) const;
    // The current section's countdown window in seconds (5 or 3); 0 when its countdown never shows.
    double countdownWindow(const Recording* recording) const;
    // When the current section ends on the clock; present exactly while running.
    std::optional<double> deadline() const { return m_deadline; }
    double now() const { return m_now(); }

    void tick(const Recording* recording);
    void toggle(const Recording* recording);
    void pause(const Recording* recording);
    void jump(const Recording* recording, int i);
    // Starts the current section of a started script again from its full time, running; the Store's
    // retaken() comes before the signals of what changed.
    void retake(const Recording* recording);
    void reset(const Recording* recording);

private:
    struct State {
        int index = 0;
        double remaining = 0;
        bool running = false;
        bool finished = false;
        bool started = false;
        bool waiting = false;
        bool autoAdvance = true;
    };

    // Runs `step` on the state, then signals what it changed.
    template <typename Step>
    void change(Step step);
    void publish(const State& before);
    // The current section's countdown window in seconds while its countdown shows.
    std::optional<double> shownWindow(const Recording* recording) const;

    void advance(const Recording& recording);
    void stop();
    void start();
    void rewind(const Recording* recording, int i);

    Store& m_store;
    std::function<double()> m_now;
    State m_state;
    std::optional<double> m_deadline; // present exactly while running
};
