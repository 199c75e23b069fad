#pragma once

#include "core/Error.h"
#include "core/Take.h"

#include <QByteArray>

// A take as one line of compact JSON: "id", "startedAt" (ISO 8601, UTC), "scriptId", "scriptTitle",
// "end", "sections" ({"id", "title", "seconds"}) and "entries" ({"section", "enteredAt", "paused",
// "waiting", "leftAt", "exit"}).
namespace TakeJson {

// Compact JSON without a line break.
QByteArray encode(const Take& take);

// The take of one JSON object; anything missing, of the wrong type or out of range fails it.
Result<Take> decode(QByteArrayView json);

} // namespace TakeJson
