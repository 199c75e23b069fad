#pragma once

#include "core/MinutesSeconds.h"

#include <algorithm>

// Whole seconds as the window shows every duration: minutes and two-digit seconds, never hours
// (3,600 seconds read 60:00); anything below zero reads 0:00.
inline QString clockText(qint64 seconds) {
    return minutesSeconds(std::max<qint64>(seconds, 0));
}
