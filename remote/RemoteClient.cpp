/*
 * Sends one remote command to the running window and turns each way it can end into an exit status
 * and a text. runFromArguments() reads the arguments, opens the channel for the default library
 * path, and prints what send() returns, with output and errors on their own streams.
 */
#include "remote/RemoteClient.h"

#include "core/TextRules.h"
#include "library/LibraryStorage.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QTextStream>

RemoteClient::Outcome RemoteClient::send(const SingleInstance& channel, RemoteCommand command) {
    const auto reply = channel.ask(command.request());
    // Tested before the plain failure: both arrive as an error, and the next test alone would
    // report this one as not running.
    if (!reply && reply.error().unsafe)
        return {1,
                {},
                QCoreApplication::translate(
                    "RemoteClient", "Pacewell cannot reach its window safely, so nothing was sent: %1.")
                    .arg(reply.error().reason)};
    if (!reply)
        return {1, {}, QCoreApplication::translate("RemoteClient", "Pacewell is not running.")};
    // A reply whose result is neither done nor refused counts as no answer, hence status 1 and not
    // 2.
    const std::optional<RemoteCommand::Answer> answer = RemoteCommand::Answer::fromJson(*reply);
    if (!answer)
        return {
            1,
            {},
            QCoreApplication::translate("RemoteClient", "Pacewell did not answer %1.").arg(command.option())};
    if (answer->refused && !answer->reason.isEmpty())
        return {2, {}, answer->reason}; // the window's own sentence, as it shows it
    if (answer->refused)
        return {
            2,
            {},
            QCoreApplication::translate("RemoteClient", "Pacewell refused %1: the window cannot do that now.")
                .arg(command.option())};
    // The window's text may hold anything a script holds; a terminal must not take it for commands.
    return {0, TextRules::withoutControls(answer->status), {}};
}

std::optional<int> RemoteClient::runFromArguments(const QStringList& arguments) {
    const Result<std::optional<RemoteCommand>> command = RemoteCommand::fromArguments(arguments);
    // Returns before a stream or channel is made, so the caller can go on with an ordinary start.
    if (command && !command->has_value())
        return std::nullopt;
    QTextStream out(stdout), err(stderr);
    // Two different commands, such as --next with --pause, end here and nothing is sent.
    if (!command) {
        err << command.error().message << Qt::endl;
        return 1;
    }
    const SingleInstance channel(LibraryStorage::defaultPath());
    const Outcome outcome = send(channel, **command);
    // A command other than Status succeeds with an empty status line, and then nothing is printed.
    if (!outcome.output.isEmpty())
        out << outcome.output << Qt::endl;
    if (!outcome.error.isEmpty())
        err << outcome.error << Qt::endl;
    return outcome.exitStatus;
}
