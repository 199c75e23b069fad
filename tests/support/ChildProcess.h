#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Runs `body` in a forked child and gives its exit status (or -1 when it died by a signal).
// Used where a test must change what only a separate process may: privileges, resource limits.
int runInChild(const std::function<int()>& body);

// Leaves beside `path` what a writer killed in the middle of a save leaves: the new bytes in a
// temporary file that has not yet taken the file's place.
void killDuringReplace(const QString& path, const QByteArray& bytes = "new bytes");
