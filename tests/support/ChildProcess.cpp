/*
 * Forks the test program, runs a callback in the copy and turns the way the child ended into one
 * number for the waiting parent.
 */
#include "tests/support/ChildProcess.h"

#include "core/FileSystem.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

int runInChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and the unflushed stdio buffers copied from the parent, which
    // would otherwise run or print twice.
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void killDuringReplace(const QString& path, const QByteArray& bytes) {
    runInChild([&] {
        static_cast<void>(FileSystem::replaceIf(path, bytes, [] {
            ::raise(SIGKILL);
            return true;
        }));
        return 0;
    });
}
