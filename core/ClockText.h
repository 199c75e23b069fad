#pragma once

#include "core/MinutesSeconds.h"

#include <QString>
#include <algorithm>
#include <cmath>

// A duration in whole seconds as the window shows it: minutes and two-digit seconds, never hours, and
// anything below zero as 0:00.
inline QString clockText(qint64 seconds) {
    return minutesSeconds(std::max<qint64>(seconds, 0));
}

// Seconds left as the clock shows them: rounded up, so that 9.01 s still shows 0:10 and the clock reaches
// 0:00 exactly when the section ends; anything below zero is 0.
inline qint64 wholeSecondsLeft(double remaining) {
    return remaining > 0 ? qint64(std::ceil(remaining)) : 0;
}
