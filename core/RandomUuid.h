#pragma once

#include <QList>
#include <QUuid>

// `count` fresh version-4 UUIDs from a single draw of the global generator: QUuid::createUuid() asks
// the system's random source for each one, which costs more than parsing a table row.
QList<QUuid> randomUuids(qsizetype count);
