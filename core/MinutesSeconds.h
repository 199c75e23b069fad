#pragma once

#include <QString>

// Whole seconds as script tables write a time: minutes without leading zeros, a colon, two-digit
// seconds ("0:05", "61:05", "1440:00").
inline QString minutesSeconds(qint64 seconds) {
    const qint64 rest = seconds % 60;
    return QString::number(seconds / 60) + QChar(u':') + QChar(char16_t(u'0' + rest / 10)) +
           QChar(char16_t(u'0' + rest % 10));
}
