#pragma once

#include "remote/ViewerControl.h"
#include "remote/ViewerSnapshot.h"

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// The viewer page's update channel: one WebSocket, JSON text messages, each an object with a "type".
//
// From Pacewell to the page:
//   {"type": "state",                      sent on connecting and whenever the page cannot foresee a change
//    "phase": "loading" | "ready" | "running" | "paused" | "waiting" | "complete", "stateLabel": "Running",
//    "title": "Intro", "clock": "1:15", "spokenClock": "75 seconds remaining", "countdown": false, "dots":
//    [false, false, false], "countdownWindow": 5, "counter": "Section 1 of 3", "nextUp": "Next: Outro ·
//    1:30", "elapsed": 0.0, "total": 300, "overtime": null | 4.2, "running": true, "advancesAtZero": true,
//    "remaining": 75.0, "sectionSeconds": 75, "at": 12345.678, "sectionText": "…", "reading": 0.0, "control":
//    null | {"startPause": true, "previous": false, "next": true, "startPauseLabel": "Pause"}}
//     `at` is Pacewell's monotonic clock in seconds when `remaining` was true. While `running`, the
//     page counts down from there on its own; `overtime` counts up the same way. `control` is null
//     unless control from paired devices is allowed.
//   {"type": "pong", "id": 7, "now": 12345.701}      the answer to a ping: Pacewell's clock when it
//                                                    answered, for the page's estimate of the offset
//   {"type": "answer", "id": 8, "done": false, "refusal": "This is the last section."}
//                                                    how the window answered a command
// From the page to Pacewell (at most 4 KiB each, a few a second):
//   {"type": "ping", "id": 7}
//   {"type": "command", "id": 8, "name": "startPause" | "previous" | "next"}
// Close codes from Pacewell: 4001 too many devices are connected, 4003 the paired devices were forgotten.
namespace ViewerMessages {

inline constexpr int tooManyViewers = 4001;
inline constexpr int forgotten = 4003;

QByteArray state(const ViewerSnapshot& snapshot, const std::optional<ViewerControlState>& control);
QByteArray pong(qint64 id, double now);
QByteArray answer(qint64 id, const ViewerOutcome& outcome);

// A message from the page.
struct Request {
    enum class Type { Ping, Command };
    Type type;
    qint64 id;
    std::optional<ViewerCommand> command;
};
// Nothing when `text` is not a message the page may send.
std::optional<Request> readRequest(const QString& text);

} // namespace ViewerMessages
