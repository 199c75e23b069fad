/*
 * Counts a script's sections down against an absolute deadline and derives from the same state
 * what labels, dots and totals show. An operation edits m_state first; publish() then compares it
 * with a copy taken before and emits the Store's signals for the differences. While running,
 * m_deadline leads and m_state.remaining is only the time left at the last advance(); while
 * stopped there is no deadline, and remaining is what start() counts from.
 */
#include "library/PlaybackEngine.h"

#include "library/Store.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// The length of the first `count` sections. Read on every tick, so it walks the array directly.
qint64 secondsOf(const QList<Cue>& cues, qsizetype count) {
    const Cue* cue = cues.constData();
    qint64 sum = 0;
    // The access is unchecked: total() passes the list's own size and elapsed() clamps its count
    // to it.
    for (qsizetype i = 0; i < count; ++i)
        sum += cue[i].seconds;
    return sum;
}

} // namespace

// Called from the Store's own initializer list, so nothing here may use `store` beyond keeping the
// reference.
PlaybackEngine::PlaybackEngine(Store& store, std::function<double()> now)
    : m_store(store), m_now(std::move(now)) {}

// Switching it on does not release a section that already waits; that still takes a toggle().
void PlaybackEngine::setAutoAdvance(bool autoAdvance) {
    change([&] { m_state.autoAdvance = autoAdvance; });
}

const Cue* PlaybackEngine::cue(const Recording* recording) const {
    if (!recording || m_state.index < 0 || m_state.index >= recording->cues.size())
        return nullptr;
    return &recording->cues.at(m_state.index);
}

const Cue* PlaybackEngine::nextCue(const Recording* recording) const {
    const int next = m_state.index + 1;
    if (!recording || next < 0 || next >= recording->cues.size())
        return nullptr;
    return &recording->cues.at(next);
}

qint64 PlaybackEngine::total(const Recording* recording) const {
    if (!recording)
        return 0;
    return secondsOf(recording->cues, recording->cues.size());
}

// Adds up the sections through the current one and takes off the time left: with lengths 10, 20
// and 30, index 1 and 5 remaining, that is 10 + 20 - 5 = 25.
double PlaybackEngine::elapsed(const Recording* recording) const {
    qint64 played = 0;
    if (recording)
        played = secondsOf(recording->cues, std::clamp<qsizetype>(m_state.index, 0, recording->cues.size()));
    if (const Cue* current = cue(recording))
        played += current->seconds;
    return double(played) - m_state.remaining;
}

// `started` stays set while waiting and once finished, so it is tested after them.
QString PlaybackEngine::stateLabel() const {
    if (m_state.finished)
        return tr("Complete");
    if (m_state.waiting)
        return tr("Waiting");
    if (m_state.running)
        return tr("Running");
    if (m_state.started)
        return tr("Paused");
    return tr("Ready");
}

QString PlaybackEngine::actionLabel(const Recording* recording) const {
    if (m_state.running)
        return tr("Pause");
    if (m_state.finished)
        return tr("Replay");
    if (m_state.waiting)
        return nextCue(recording) ? tr("Next") : tr("Finish");
    if (m_state.started)
        return tr("Resume");
    return tr("Start");
}

double PlaybackEngine::countdownWindow(const Recording* recording) const {
    const Cue* current = cue(recording);
    if (!current || current->seconds < 5)
        return 0;
    return current->seconds >= 10 ? 5 : 3;
}

std::optional<double> PlaybackEngine::shownWindow(const Recording* recording) const {
    const double window = countdownWindow(recording);
    if (window == 0 || m_state.finished || m_state.remaining <= 0 || m_state.remaining > window)
        return std::nullopt;
    return window;
}

bool PlaybackEngine::cued(const Recording* recording) const {
    return cue(recording) && (!m_state.started || m_state.finished);
}

bool PlaybackEngine::isCountdown(const Recording* recording) const {
    return shownWindow(recording).has_value();
}

bool PlaybackEngine::dotActive(const Recording* recording, int dot) const {
    // With a window of 5, 5 left gives 3 and lights dots 0 to 2; 3 left gives ceil(1.8) = 2; 1
    // left gives ceil(0.6) = 1, dot 0 alone.
    const std::optional<double> window = shownWindow(recording);
    // Three equal thirds of the window; the last dot stays lit until zero.
    return window && std::ceil(m_state.remaining / *window * 3) > dot;
}

void PlaybackEngine::tick(const Recording* recording) {
    if (!m_state.running || !m_deadline || !recording)
        return;
    change([&] { advance(*recording); });
}

void PlaybackEngine::toggle(const Recording* recording) {
    if (!cue(recording))
        return;
    // pause() has its own change(); inside the one below, the same differences would be signalled
    // twice.
    if (m_state.running) {
        pause(recording);
        return;
    }
    change([&] {
        if (m_state.waiting) {
            if (!nextCue(recording)) {
                m_state.waiting = false;
                m_state.finished = true;
                return;
            }
            // Goes on to start() below. The stopped state in between is never signalled, because
            // publish() sees only the state before and after the whole step.
            rewind(recording, m_state.index + 1);
        }
        if (m_state.finished)
            rewind(recording, 0);
        start();
    });
}

void PlaybackEngine::pause(const Recording* recording) {
    if (!m_state.running)
        return;
    // With auto-advance, a section due at 100 and paused at 103 gives way to the next one; if that
    // lasts 20, it is held with 17 left.
    change([&] {
        // A section that has already ended is ended first, so the pause lands where the clock is.
        if (recording)
            advance(*recording);
        stop();
    });
}

void PlaybackEngine::jump(const Recording* recording, int i) {
    if (!recording || i < 0 || i >= recording->cues.size())
        return;
    change([&] { rewind(recording, i); });
}

void PlaybackEngine::retake(const Recording* recording) {
    const Cue* current = cue(recording);
    if (!current || !m_state.started || m_state.finished)
        return;
    // Done by hand rather than through change(), so that retaken() goes out between the edit and
    // the other signals, when listeners already read the restarted section.
    const State before = m_state;
    m_state.waiting = false;
    m_state.remaining = double(current->seconds);
    start();
    // Nothing else tells a retake of a running section from its countdown going on.
    Q_EMIT m_store.retaken();
    publish(before);
}

void PlaybackEngine::reset(const Recording* recording) {
    change([&] { rewind(recording, 0); });
}

template <typename Step>
void PlaybackEngine::change(Step step) {
    const State before = m_state;
    step();
    publish(before);
}

void PlaybackEngine::publish(const State& before) {
    if (before.index != m_state.index)
        Q_EMIT m_store.indexChanged();
    if (before.remaining != m_state.remaining)
        Q_EMIT m_store.remainingChanged();
    if (before.running != m_state.running)
        Q_EMIT m_store.runningChanged();
    if (before.finished != m_state.finished)
        Q_EMIT m_store.finishedChanged();
    if (before.started != m_state.started)
        Q_EMIT m_store.startedChanged();
    if (before.waiting != m_state.waiting)
        Q_EMIT m_store.waitingChanged();
    if (before.autoAdvance != m_state.autoAdvance)
        Q_EMIT m_store.autoAdvanceChanged();
}

// Ends every section whose deadline has passed, then counts down from the deadline. The next section's
// length is added to the old deadline, not to the clock, so a late tick shortens it by the lateness and
// the script's total length stays exact.
void PlaybackEngine::advance(const Recording& recording) {
    if (!m_deadline)
        return;
    // One reading serves the whole loop, so several missed ends are settled at the same instant:
    // due at 100, now 103, next lengths 2 and 10 move the deadline to 102, then 112, leaving 9.
    const double now = m_now();
    while (*m_deadline <= now) {
        if (!m_state.autoAdvance || m_state.index + 1 >= recording.cues.size()) {
            // Without auto-advance every section holds at zero; with it only the last one ends the script.
            m_state.remaining = 0;
            stop();
            if (m_state.autoAdvance)
                m_state.finished = true;
            else
                m_state.waiting = true;
            // stop() has cleared the deadline, which the loop condition would otherwise read next.
            return;
        }
        ++m_state.index;
        *m_deadline += double(recording.cues.at(m_state.index).seconds);
    }
    m_state.remaining = std::max(0.0, *m_deadline - now);
}

void PlaybackEngine::stop() {
    m_state.running = false;
    m_deadline.reset();
}

void PlaybackEngine::start() {
    m_state.started = true;
    // Counts from whatever is left: the full length after a rewind or retake, the rest after a
    // pause.
    m_deadline = m_now() + m_state.remaining;
    m_state.running = true;
}

// Leaves playback stopped and unstarted, with autoAdvance untouched. `i` is not checked: reset()
// passes 0 even for an empty or absent script, and the time left is then 0.
void PlaybackEngine::rewind(const Recording* recording, int i) {
    m_state.running = false;
    m_state.finished = false;
    m_state.started = false;
    m_state.waiting = false;
    m_state.index = i;
    const Cue* current = cue(recording);
    m_state.remaining = current ? double(current->seconds) : 0;
    m_deadline.reset();
}
