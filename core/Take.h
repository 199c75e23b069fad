#pragma once

#include "core/Recording.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

// How the time in one section came to an end. Retake: the section started again from its full time.
enum class TakeExit { AutoAdvance, Next, Jump, EndOfTake, Retake };

// Why a take ended. Interrupted: the program died while it ran (closed at the next start), or the
// recorder went away mid-recording.
enum class TakeEnd { Completed, Restarted, OtherScript, Edited, Deleted, Quit, Interrupted };

// A section as the script planned it when the take began.
struct TakeSection {
    QUuid id;
    QString title;
    qint64 plannedSeconds = 0;
};

// A stretch of the video recorded along with a take, in seconds of the video's own time.
struct VideoSpan {
    double start = 0;
    double end = 0;

    // False for a stay the video does not show: before the recording began, while it was paused, after it
    // ended.
    bool shows() const { return end > start; }
};

// One stay in a section: an attempt at it when the section was played there. Times are seconds on the
// monotonic clock, counted from the take's start.
struct TakeEntry {
    int section = 0; // position in Take::sections
    double enteredAt = 0;
    double pausedSeconds = 0;  // stopped or paused while here
    double waitingSeconds = 0; // held at zero, waiting for Next
    double leftAt = 0;
    TakeExit exit = TakeExit::EndOfTake;
    // The same stay on the video's timeline, when the take was linked to a recording.
    std::optional<VideoSpan> video = std::nullopt;
    // The user chose to keep this attempt rather than the section's last.
    bool kept = false;

    // The time the section was really played: its whole stay without the pauses.
    double playedSeconds() const { return leftAt - enteredAt - pausedSeconds; }
    // A stay the section was played in; passing through on the way to another section is none.
    bool isAttempt() const;
};

// One run of a script from a cued section until it completes or is interrupted.
struct Take {
    QUuid id;
    QDateTime startedAt; // wall clock, UTC
    QUuid scriptId;
    QString scriptTitle;
    QList<TakeSection> sections;
    QList<TakeEntry> entries; // in the order they happened
    TakeEnd end = TakeEnd::Quit;
    QString recordingPath; // the video file recorded along with the take; empty when none is known

    double duration() const { return entries.isEmpty() ? 0 : entries.last().leftAt; }
    // True when the entries are placed on the video's timeline too.
    bool onVideo() const;
    double pausedSeconds() const;
    qint64 plannedSeconds() const;
    // The played time of section `section`: that of its kept attempt, 0 without one.
    double playedSeconds(int section) const;
    // The entries that are attempts at `section`, as positions in `entries`, in the order they happened.
    QList<qsizetype> attempts(int section) const;
    // The attempt of `section` that counts: the one the user chose to keep, else the last.
    std::optional<qsizetype> keptAttempt(int section) const;
    // Makes the attempt at `entries[entry]` the kept one of its section; false when it is no attempt.
    bool keep(qsizetype entry);
};

// `script` with each section the take played lasting as long as its kept attempt did, in whole seconds
// within a section's limits (1 to 3,600); sections the take never played keep their planned length.
Recording withTimingsOf(const Take& take, Recording script);

bool operator==(const TakeSection& a, const TakeSection& b);
bool operator==(const VideoSpan& a, const VideoSpan& b);
bool operator==(const TakeEntry& a, const TakeEntry& b);
bool operator==(const Take& a, const Take& b);
