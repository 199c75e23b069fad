#pragma once

#include "remote/RemoteCommand.h"

#include <QString>
#include <QStringList>
#include <optional>

class SingleInstance;

// The command-line side of the remote: hands one command to the running window and reports the answer.
class RemoteClient {
public:
    struct Outcome {
        int exitStatus = 0; // 0 done, 1 not running or no answer, 2 refused
        QString output;     // for standard output (the status line)
        QString error;      // one sentence for standard error
    };

    static Outcome send(const SingleInstance& channel, RemoteCommand command);
    // For main(), with an application object but no window: when `arguments` hold a remote command,
    // carries it out and gives the exit status; none when there is no such command.
    static std::optional<int> runFromArguments(const QStringList& arguments);
};
