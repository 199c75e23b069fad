#include "core/RandomUuid.h"

#include <QRandomGenerator>

QUuid randomUuid() {
    // QUuid::createUuid() asks the system's random source on every call; the global generator is
    // seeded from it once and is just as unpredictable for identifiers.
    quint32 words[4];
    QRandomGenerator::global()->fillRange(words);
    const auto high = ushort(words[1] >> 16);
    const auto version = ushort((high & 0x0FFF) | 0x4000);
    const auto variant = uchar(((words[2] >> 24) & 0x3F) | 0x80);
    return QUuid(words[0], ushort(words[1]), version, variant, uchar(words[2] >> 16), uchar(words[2] >> 8),
                 uchar(words[2]), uchar(words[3] >> 24), uchar(words[3] >> 16), uchar(words[3] >> 8),
                 uchar(words[3]));
}
