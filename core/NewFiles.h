#pragma once

#include "core/Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Files written beside others that belong together, under one name no file has yet: "<stem><suffix>",
// else "<stem> 2<suffix>" and so on. Nothing already there is ever replaced.
namespace NewFiles {

struct File {
    QString suffix;                  // ".mlt", ".chapters.txt"
    std::optional<QByteArray> bytes; // none: only kept free, for a file written later under the same name
};

struct Written {
    QString stem;      // the name chosen, without a suffix
    QStringList paths; // one for each file, in their order
};

// Writes each file under the first name none of them has, each in one durable step; `allTaken` when no
// name up to a large number is free. On a failure the files written so far are removed again.
Result<Written> beside(const QString& stem, const QList<File>& files, const Error& allTaken);

// Gives the finished file at `temporary` the first free name of "<stem><suffix>", "<stem> 2<suffix>" and
// so on, and syncs it to the disk; the temporary is removed on failure.
Result<QString> settle(const QString& temporary, const QString& stem, const QString& suffix,
                       const Error& allTaken);

} // namespace NewFiles
