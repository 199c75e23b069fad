/*
 * Defines the words that both ends of the channel share. Arguments become a RemoteCommand,
 * request() carries it as JSON, and an Answer comes back the same way. The option, the request and
 * the lookup in fromName() all derive from name(), so a command is spelled in one place. A new
 * Kind needs a case in name() and description() and an entry in all().
 */
#include "remote/RemoteCommand.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString resultKey = u"result"_s;
const QString statusKey = u"status"_s;
const QString reasonKey = u"reason"_s;
const QString done = u"done"_s;
const QString refused = u"refused"_s;

} // namespace

// Empty texts are left out, so a plain success is {"result": "done"}. fromJson() reads a missing
// key as an empty string, which gives back the same Answer.
QJsonObject RemoteCommand::Answer::toJson() const {
    // Here `refused` is the member flag, while `::refused` is the word from the unnamed namespace
    // that the member hides.
    QJsonObject json{{resultKey, refused ? ::refused : done}};
    if (!status.isEmpty())
        json.insert(statusKey, status);
    if (!reason.isEmpty())
        json.insert(reasonKey, reason);
    return json;
}

std::optional<RemoteCommand::Answer> RemoteCommand::Answer::fromJson(const QJsonObject& json) {
    // A missing or non-string result reads as an empty string, matches neither word and is
    // rejected below.
    const QString result = json.value(resultKey).toString();
    if (result != done && result != ::refused)
        return std::nullopt;
    return Answer{result == ::refused, json.value(statusKey).toString(), json.value(reasonKey).toString()};
}

// fromName() searches this list and RemoteControl registers its handlers from it, so a Kind left
// out here is neither recognised on the command line nor served by the window.
QList<RemoteCommand> RemoteCommand::all() {
    return {{Kind::Toggle}, {Kind::Pause},   {Kind::Next},   {Kind::Previous},
            {Kind::Retake}, {Kind::Restart}, {Kind::Status}, {Kind::Stage}};
}

QString RemoteCommand::name() const {
    switch (kind) {
    case Kind::Toggle:
        return u"toggle"_s;
    case Kind::Pause:
        return u"pause"_s;
    case Kind::Next:
        return u"next"_s;
    case Kind::Previous:
        return u"previous"_s;
    case Kind::Retake:
        return u"retake"_s;
    case Kind::Restart:
        return u"restart"_s;
    case Kind::Status:
        return u"status"_s;
    case Kind::Stage:
        return u"stage"_s;
    }
    // The switch has no default label, so that a compiler can warn when a Kind lacks its case.
    Q_UNREACHABLE();
    return {};
}

QString RemoteCommand::description() const {
    switch (kind) {
    case Kind::Toggle:
        return QCoreApplication::translate("RemoteCommand",
                                           "Start, pause or resume the countdown in the running window.");
    case Kind::Pause:
        return QCoreApplication::translate("RemoteCommand", "Pause the countdown in the running window.");
    case Kind::Next:
        return QCoreApplication::translate("RemoteCommand", "Go to the next section in the running window.");
    case Kind::Previous:
        return QCoreApplication::translate("RemoteCommand",
                                           "Go to the previous section in the running window.");
    case Kind::Retake:
        return QCoreApplication::translate(
            "RemoteCommand", "Start the current section again from its full time in the running window.");
    case Kind::Restart:
        return QCoreApplication::translate("RemoteCommand",
                                           "Go back to the first section in the running window.");
    case Kind::Status:
        return QCoreApplication::translate("RemoteCommand", "Print the running window's state in one line.");
    case Kind::Stage:
        return QCoreApplication::translate("RemoteCommand",
                                           "Open or close the stage view of the running window.");
    }
    Q_UNREACHABLE();
    return {};
}

QJsonObject RemoteCommand::request() const {
    return {{u"command"_s, name()}};
}

QString RemoteCommand::option() const {
    return u"--"_s + name();
}

std::optional<RemoteCommand> RemoteCommand::fromName(const QString& name) {
    for (const RemoteCommand& command : all())
        if (command.name() == name)
            return command;
    return std::nullopt;
}

// The outer Result tells of a conflict, the inner optional whether a command was found. "--next
// --next" gives Next, "--next --pause" gives the error, and a list without a remote option gives
// an empty optional.
Result<std::optional<RemoteCommand>> RemoteCommand::fromArguments(const QStringList& arguments) {
    std::optional<RemoteCommand> found;
    for (const QString& argument : arguments.mid(1)) {
        if (!argument.startsWith(u"--"_s))
            continue;
        // The rest of the argument must equal a name in full: "--next" matches, "--next=1" does
        // not. Unknown options are passed over without an error.
        const std::optional<RemoteCommand> command = fromName(argument.mid(2));
        if (!command)
            continue;
        // Repeating the same command is harmless, so two finds clash only when they differ.
        if (found && *found != *command)
            return std::unexpected(
                Error{QCoreApplication::translate("RemoteCommand", "Give one of %1 and %2, not both.")
                          .arg(found->option(), command->option())});
        found = command;
    }
    return found;
}
