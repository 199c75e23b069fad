/*
 * Finds a free name by trying the numbers from 1 upwards and letting the file operation itself
 * decide whether a name is taken. Both functions read its result the same way: an error ends the
 * search, false moves on to the next number, and true settles the name. `beside` applies this to a
 * whole set that must share one number, `settle` to a single finished file.
 */
#include "core/NewFiles.h"

#include "core/FileSystem.h"

#include <QFile>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// Far more than anyone keeps beside one file; past it something else is wrong.
constexpr int mostNumbers = 999;

QString numbered(const QString& stem, int number) {
    return number == 1 ? stem : stem + u' ' + QString::number(number);
}

void removeAll(const QStringList& paths) {
    for (const QString& path : paths)
        QFile::remove(path);
}

} // namespace

namespace NewFiles {

Result<Written> beside(const QString& stem, const QList<File>& files, const Error& allTaken) {
    for (int number = 1; number <= mostNumbers; ++number) {
        Written written{numbered(stem, number), {}};
        for (const File& file : files)
            written.paths.append(written.stem + file.suffix);
        // Spares writing part of a set that cannot be completed. It is also the only check on
        // files without bytes, which are skipped below.
        if (std::ranges::any_of(written.paths, &FileSystem::exists))
            continue;
        QStringList created;
        bool taken = false;
        for (qsizetype i = 0; i < files.size() && !taken; ++i) {
            if (!files.at(i).bytes)
                continue;
            const Result<bool> made = FileSystem::create(written.paths.at(i), *files.at(i).bytes);
            if (!made) {
                removeAll(created);
                return std::unexpected(made.error());
            }
            // Another program took the name meanwhile: the whole set moves on to the next number.
            taken = !*made;
            if (!taken)
                created.append(written.paths.at(i));
        }
        if (!taken)
            return written;
        // The list holds just what this round created, so the other program's file that caused the
        // clash stays.
        removeAll(created);
    }
    return std::unexpected(allTaken);
}

Result<QString> settle(const QString& temporary, const QString& stem, const QString& suffix,
                       const Error& allTaken) {
    for (int number = 1; number <= mostNumbers; ++number) {
        const QString path = numbered(stem, number) + suffix;
        const Result<bool> settled = FileSystem::settle(temporary, path);
        if (!settled) {
            // An error is not retried under another number, and the caller has no temporary left
            // to clean up.
            QFile::remove(temporary);
            return std::unexpected(settled.error());
        }
        if (*settled)
            return path;
    }
    QFile::remove(temporary);
    return std::unexpected(allTaken);
}

} // namespace NewFiles
