/*
 * Derives times from the stays recorded in a take and picks the one attempt that stands for each
 * section. Stays too short to be attempts are dropped first; the played time of a section and the
 * timings written back to a script both rest on the attempt chosen from the rest. Nothing is
 * cached, so results follow changes to the entries.
 */
#include "core/Take.h"

#include "core/ScriptLimits.h"

#include <algorithm>
#include <cmath>

namespace {

// Less is the rounding of clock readings taken at the same moment, not a run of the section.
constexpr double shortestAttempt = 0.001;

} // namespace

// Pauses do not count: a stay from 10 s to 15 s with 5 s paused played 0 s and is no attempt.
bool TakeEntry::isAttempt() const {
    return playedSeconds() >= shortestAttempt;
}

double Take::pausedSeconds() const {
    double sum = 0;
    for (const TakeEntry& entry : entries)
        sum += entry.pausedSeconds;
    return sum;
}

bool Take::onVideo() const {
    return std::ranges::any_of(entries, [](const TakeEntry& entry) { return entry.video.has_value(); });
}

qint64 Take::plannedSeconds() const {
    qint64 sum = 0;
    for (const TakeSection& section : sections)
        sum += section.plannedSeconds;
    return sum;
}

double Take::playedSeconds(int section) const {
    const std::optional<qsizetype> kept = keptAttempt(section);
    return kept ? entries.at(*kept).playedSeconds() : 0;
}

QList<qsizetype> Take::attempts(int section) const {
    QList<qsizetype> found;
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries.at(i).section == section && entries.at(i).isAttempt())
            found.append(i);
    return found;
}

std::optional<qsizetype> Take::keptAttempt(int section) const {
    const QList<qsizetype> all = attempts(section);
    if (all.isEmpty())
        return std::nullopt;
    // Searched from the back, so the newest wins should several attempts carry the flag.
    const auto chosen =
        std::find_if(all.crbegin(), all.crend(), [this](qsizetype i) { return entries.at(i).kept; });
    return chosen != all.crend() ? *chosen : all.last();
}

bool Take::keep(qsizetype entry) {
    if (entry < 0 || entry >= entries.size() || !entries.at(entry).isAttempt())
        return false;
    // Clearing the whole section first leaves one kept attempt at most; a refused call has changed
    // nothing by here.
    for (TakeEntry& each : entries)
        if (each.section == entries.at(entry).section)
            each.kept = false;
    entries[entry].kept = true;
    return true;
}

// Sections are paired by id, not position, so a script reordered since the take still gets the
// right times.
Recording withTimingsOf(const Take& take, Recording script) {
    for (int i = 0; i < take.sections.size(); ++i) {
        const auto cue = std::ranges::find(script.cues, take.sections.at(i).id, &Cue::id);
        // Without the attempt check, an unplayed section's 0 s would be clamped to 1. Played times
        // round to the nearest second: 12.5 gives 13, 0.4 is raised to 1.
        if (take.keptAttempt(i) && cue != script.cues.end())
            cue->seconds =
                std::clamp<qint64>(std::llround(take.playedSeconds(i)), 1, ScriptLimits::maxSectionSeconds);
    }
    return script;
}

bool operator==(const TakeSection& a, const TakeSection& b) {
    return a.id == b.id && a.title == b.title && a.plannedSeconds == b.plannedSeconds;
}

bool operator==(const VideoSpan& a, const VideoSpan& b) {
    return a.start == b.start && a.end == b.end;
}

bool operator==(const TakeEntry& a, const TakeEntry& b) {
    return a.section == b.section && a.enteredAt == b.enteredAt && a.pausedSeconds == b.pausedSeconds &&
           a.waitingSeconds == b.waitingSeconds && a.leftAt == b.leftAt && a.exit == b.exit &&
           a.video == b.video && a.kept == b.kept;
}

bool operator==(const Take& a, const Take& b) {
    return a.id == b.id && a.startedAt == b.startedAt && a.scriptId == b.scriptId &&
           a.scriptTitle == b.scriptTitle && a.sections == b.sections && a.entries == b.entries &&
           a.end == b.end && a.recordingPath == b.recordingPath;
}
