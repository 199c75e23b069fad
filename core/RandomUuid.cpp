/*
 * Draws random words in one block and shapes each group of four into a version-4 UUID.
 */
#include "core/RandomUuid.h"

#include <QRandomGenerator>

namespace {

QUuid fromWords(const quint32* words) {
    // Twelve random bits stay under the version digit 4: 0xFFFF becomes 0x4FFF.
    const auto version = ushort(((words[1] >> 16) & 0x0FFF) | 0x4000);
    // The top two bits become binary 10, so this byte lies between 0x80 and 0xBF.
    const auto variant = uchar(((words[2] >> 24) & 0x3F) | 0x80);
    return QUuid(words[0], ushort(words[1]), version, variant, uchar(words[2] >> 16), uchar(words[2] >> 8),
                 uchar(words[2]), uchar(words[3] >> 24), uchar(words[3] >> 16), uchar(words[3] >> 8),
                 uchar(words[3]));
}

} // namespace

QList<QUuid> randomUuids(qsizetype count) {
    // The global generator is seeded from the system's random source and is just as unpredictable.
    QList<quint32> words(count * 4);
    QRandomGenerator::global()->fillRange(words.data(), words.size());
    QList<QUuid> ids;
    ids.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        ids.append(fromWords(words.constData() + 4 * i));
    return ids;
}
