#pragma once

#include <QList>
#include <QSet>
#include <QUuid>

// True when no two records in the list share an identifier.
template <typename Record>
bool hasDistinctIds(const QList<Record>& records) {
    QSet<QUuid> ids;
    ids.reserve(records.size());
    for (const Record& record : records)
        ids.insert(record.id);
    return ids.size() == records.size();
}
