#pragma once

#include "core/MinutesSeconds.h"

#include <QString>
#include <algorithm>

// A duration in whole seconds as the window shows it: minutes and two-digit seconds, never hours, and
// anything below zero as 0:00.
inline QString clockText(qint64 seconds) {
    return minutesSeconds(std::max<qint64>(seconds, 0));
}
