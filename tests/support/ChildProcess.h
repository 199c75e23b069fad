#pragma once

#include <functional>

// Runs `body` in a forked child and gives its exit status (or -1 when it died by a signal).
// Used where a test must change what only a separate process may: privileges, resource limits.
int runInChild(const std::function<int()>& body);
