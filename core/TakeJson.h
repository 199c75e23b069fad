#pragma once

#include "core/Error.h"
#include "core/Take.h"

#include <QByteArray>

// One line of the take file: a take that ended, or a step of the take in progress.
struct TakeLine {
    enum class Kind {
        Take,        // `take` ended
        Running,     // `take` began, or its video got a name: everything but its entries and its end
        RunningEntry // entry `index` of the running take `take.id`, as it stood at the latest step
    };
    Kind kind = Kind::Take;
    Take take = {};
    qsizetype index = 0;
    TakeEntry entry = {};
};

// A take as one line of compact JSON: "id", "startedAt" (ISO 8601, UTC), "scriptId", "scriptTitle",
// "end", "sections" ({"id", "title", "seconds"}), "entries" ({"section", "enteredAt", "paused",
// "waiting", "leftAt", "exit", with a video "videoEnteredAt", "videoLeftAt", and "kept": true on an attempt
// the user kept in place of its section's last) and, with a video, "recordingPath". Keys it does not know
// are ignored. A take in progress is written step by step as {"runningTake": <the take without
// "end" and "entries">} and {"runningEntry": <an entry with "take" (its id) and "index">} lines.
namespace TakeJson {

// Compact JSON without a line break.
QByteArray encode(const Take& take);

// The take of one JSON object; anything missing, of the wrong type or out of range fails it.
Result<Take> decode(QByteArrayView json);

// The running take's line: what it is, without its entries.
QByteArray encodeRunning(const Take& take);
// The running take's line for entry `index` as it stands.
QByteArray encodeRunningEntry(const QUuid& take, qsizetype index, const TakeEntry& entry);

// Whether `line` starts as the lines of a take in progress do; cheaper than reading it.
bool isRunningLine(QByteArrayView line);

// Any line of the take file. An entry's section is checked against its take's sections by the reader.
Result<TakeLine> decodeLine(QByteArrayView json);

} // namespace TakeJson
