/*
 * Turns changes in the Store's state into a take made of timed entries. observe() compares a fresh
 * snapshot with the one before and ends, follows or begins a take; retaken() handles the retake,
 * which has a signal of its own. Both build entries through enter() and leave(), which work on the
 * last entry, so a stay must be left before the next is entered. The members hold times on the
 * clock, the entries hold offsets from the take's start. Listeners get a closed copy while the
 * take runs and the finished take at its end.
 */
#include "library/TakeRecorder.h"

#include "core/VideoTimeline.h"
#include "library/Store.h"

#include <algorithm>

TakeRecorder::TakeRecorder(Store& store, std::function<double()> now, std::function<QDateTime()> wallClock,
                           QObject* parent)
    : QObject(parent), m_store(store), m_now(std::move(now)), m_wallClock(std::move(wallClock)),
      m_seen(current()) {
    // Each Store operation changes its whole state before the first signal, so one look per signal sees
    // the complete step; the signals after it in the same step find nothing new.
    for (const auto signal :
         {&Store::indexChanged, &Store::runningChanged, &Store::waitingChanged, &Store::finishedChanged,
          &Store::startedChanged, &Store::selectedChanged, &Store::recordingsChanged})
        connect(&m_store, signal, this, &TakeRecorder::observe);
    connect(&m_store, &Store::retaken, this, &TakeRecorder::retaken);
}

void TakeRecorder::endTake(TakeEnd why) {
    if (m_take)
        finish(m_now(), TakeExit::EndOfTake, why);
}

void TakeRecorder::setVideoPath(const QString& path) {
    m_videoPath = path;
    if (!m_take || m_take->recordingPath == path)
        return;
    m_take->recordingPath = path;
    Q_EMIT takeChanged(asItWouldEnd(m_now()));
}

void TakeRecorder::setVideoTimeline(std::shared_ptr<const VideoTimeline> timeline) {
    // Passing null affects later takes only: a timeline the take in progress already holds stays
    // with it.
    m_timeline = std::move(timeline);
    if (!m_take || m_takeTimeline || !m_timeline)
        return;
    // A recording that starts while the take runs: what came before it lies before the video's start.
    m_takeTimeline = m_timeline;
    Q_EMIT takeChanged(asItWouldEnd(m_now()));
}

TakeRecorder::Seen TakeRecorder::current() const {
    // Positional, in the order of Seen's fields; five of them are bool, so two swapped by mistake
    // would still compile.
    return {m_store.index(),    m_store.running(), m_store.waiting(),
            m_store.finished(), m_store.started(), m_store.cued()};
}

void TakeRecorder::observe() {
    const double now = m_now();
    const Seen was = m_seen;
    m_seen = current();
    // Comes before follow(), which reads section lengths from m_script, the copy made when the
    // take began, and so needs the stored script to match it still.
    if (m_take)
        if (const auto end = libraryEnd()) {
            finish(now, TakeExit::EndOfTake, *end);
            return;
        }
    // Running alone begins nothing; the snapshot before must have been cued.
    if (m_take)
        follow(was, m_seen, now);
    else if (m_seen.running && was.cued)
        begin(m_seen, now);
    if (m_take && m_seen != was)
        Q_EMIT takeChanged(asItWouldEnd(now));
}

// The section's attempt ends and the next begins now, whatever it was doing: running, paused or held.
void TakeRecorder::retaken() {
    const double now = m_now();
    m_seen = current();
    if (!m_take)
        return;
    leave(now, TakeExit::Retake);
    enter(m_seen.index, now);
    m_deadline = now + m_store.remaining();
    Q_EMIT takeChanged(asItWouldEnd(now));
}

std::optional<TakeEnd> TakeRecorder::libraryEnd() const {
    const QList<Recording> recordings = m_store.recordings();
    const auto stored = std::ranges::find(recordings, m_script.id, &Recording::id);
    // The first match decides: a script that was edited and is no longer selected ends the take as
    // Edited.
    if (stored == recordings.end())
        return TakeEnd::Deleted;
    if (!(*stored == m_script))
        return TakeEnd::Edited;
    if (m_store.selected() != m_script.id)
        return TakeEnd::OtherScript;
    return std::nullopt;
}

void TakeRecorder::follow(const Seen& was, const Seen& is, double now) {
    if (!is.started && (was.started || is.index != was.index)) {
        // A rewind: to the first section it starts over, elsewhere it is a jump that waits for Start.
        if (is.index == 0) {
            finish(now, TakeExit::EndOfTake, TakeEnd::Restarted);
            return;
        }
        leave(now, TakeExit::Jump);
        enter(is.index, now);
        m_deadline.reset();
        // The wait for Start counts as a pause of the new entry; closePause() adds it once
        // playback runs.
        m_pausedSince = now;
        return;
    }
    if (was.waiting && !is.waiting) {
        // Next from a hold, or Finish on the last section.
        if (is.finished) {
            finish(now, TakeExit::Next, TakeEnd::Completed);
            return;
        }
        leave(now, TakeExit::Next);
        enter(is.index, now);
        m_deadline = now + m_store.remaining();
        return;
    }
    // Must precede the checks below: it moves m_deadline to the end of the section now current,
    // and they take that as the moment the section ran out.
    if (was.running)
        advanceTo(is.index);
    if (is.finished && !was.finished) {
        finish(m_deadline.value_or(now), TakeExit::AutoAdvance, TakeEnd::Completed);
        return;
    }
    if (is.waiting && !was.waiting) {
        // With a deadline of 12.0 and a tick at 12.03, the hold begins at 12.0 and the 0.03 counts
        // as waiting.
        m_heldSince = m_deadline.value_or(now);
        m_deadline.reset();
    } else if (was.running && !is.running) {
        m_pausedSince = now;
        m_deadline.reset();
    } else if (!was.running && is.running) {
        closePause(now);
        m_deadline = now + m_store.remaining();
    }
}

void TakeRecorder::begin(const Seen& is, double now) {
    m_script = *m_store.recording();
    // Set before enter(), which measures from it: with an origin of 100, a section entered at
    // 112.5 gets the offset 12.5.
    m_origin = now;
    Take take;
    take.id = QUuid::createUuid();
    take.startedAt = m_wallClock().toUTC();
    take.scriptId = m_script.id;
    take.scriptTitle = m_script.title;
    take.recordingPath = m_videoPath;
    for (const Cue& cue : m_script.cues)
        take.sections.append({cue.id, cue.title, cue.seconds});
    m_take = std::move(take);
    m_takeTimeline = m_timeline;
    m_pausedSince.reset();
    m_heldSince.reset();
    enter(is.index, now);
    m_deadline = now + m_store.remaining();
}

// Sections that reached zero on their own; each ended on its deadline, however late the tick came.
void TakeRecorder::advanceTo(int index) {
    // With sections of 10, 5 and 8 seconds begun at 0, a late tick at 16 showing index 2 closes
    // the first at 10 and the second at 15, then sets the deadline to 23. Adding lengths to the
    // old deadline keeps a tick's delay out of later entries.
    while (m_deadline && m_take->entries.last().section < index) {
        const double at = *m_deadline;
        leave(at, TakeExit::AutoAdvance);
        const int next = m_take->entries.last().section + 1;
        enter(next, at);
        *m_deadline += double(m_script.cues.at(next).seconds);
    }
}

void TakeRecorder::enter(int section, double at) {
    TakeEntry entry;
    entry.section = section;
    entry.enteredAt = offset(at);
    m_take->entries.append(entry);
}

void TakeRecorder::leave(double at, TakeExit exit) {
    // Pause and hold belong to the entry being left, so both are added and cleared before another
    // entry can become the last.
    closePause(at);
    TakeEntry& entry = m_take->entries.last();
    if (m_heldSince) {
        entry.waitingSeconds += at - *m_heldSince;
        m_heldSince.reset();
    }
    entry.leftAt = offset(at);
    entry.exit = exit;
}

void TakeRecorder::finish(double at, TakeExit exit, TakeEnd end) {
    leave(at, exit);
    m_take->end = end;
    // Placed while m_takeTimeline is still set. The members are cleared before the signal, so a
    // slot that asks takeInProgress() gets false.
    const Take take = placedOnVideo(*std::move(m_take));
    m_take.reset();
    m_takeTimeline.reset();
    m_deadline.reset();
    Q_EMIT takeEnded(take);
}

Take TakeRecorder::placedOnVideo(Take take) const {
    // Checked first because the results of videoAt() are dereferenced untested; it is asked in
    // clock time, so the origin is added back to the offsets.
    if (!m_takeTimeline || m_takeTimeline->isEmpty())
        return take;
    for (TakeEntry& entry : take.entries)
        entry.video = VideoSpan{*m_takeTimeline->videoAt(m_origin + entry.enteredAt),
                                *m_takeTimeline->videoAt(m_origin + entry.leftAt)};
    return take;
}

// The take as it stands, its last stay closed now: what a sudden end would leave.
Take TakeRecorder::asItWouldEnd(double now) const {
    // Works on a copy and leaves m_pausedSince and m_heldSince set, so repeated calls never count
    // the same pause twice.
    Take take = *m_take;
    TakeEntry& entry = take.entries.last();
    if (m_pausedSince)
        entry.pausedSeconds += now - *m_pausedSince;
    // A hold or an entry can start on a deadline rather than a clock reading; the clamps here and
    // on leftAt keep lengths from going negative if `now` is slightly earlier.
    if (m_heldSince)
        entry.waitingSeconds += std::max(0.0, now - *m_heldSince);
    entry.leftAt = std::max(entry.enteredAt, offset(now));
    take.end = TakeEnd::Interrupted;
    return placedOnVideo(std::move(take));
}

void TakeRecorder::closePause(double now) {
    if (!m_pausedSince)
        return;
    m_take->entries.last().pausedSeconds += now - *m_pausedSince;
    m_pausedSince.reset();
}
