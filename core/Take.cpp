#include "core/Take.h"

#include "core/ScriptLimits.h"

#include <algorithm>
#include <cmath>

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
    double sum = 0;
    for (const TakeEntry& entry : entries)
        if (entry.section == section)
            sum += entry.playedSeconds();
    return sum;
}

Recording withTimingsOf(const Take& take, Recording script) {
    for (int i = 0; i < take.sections.size(); ++i) {
        const bool entered =
            std::ranges::any_of(take.entries, [i](const TakeEntry& e) { return e.section == i; });
        const auto cue = std::ranges::find(script.cues, take.sections.at(i).id, &Cue::id);
        if (entered && cue != script.cues.end())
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
           a.video == b.video;
}

bool operator==(const Take& a, const Take& b) {
    return a.id == b.id && a.startedAt == b.startedAt && a.scriptId == b.scriptId &&
           a.scriptTitle == b.scriptTitle && a.sections == b.sections && a.entries == b.entries &&
           a.end == b.end && a.recordingPath == b.recordingPath;
}
