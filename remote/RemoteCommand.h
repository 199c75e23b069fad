#pragma once

#include "core/Error.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

// A playback command given to the running window from outside it: `pacewell --next` and the like.
struct RemoteCommand {
    enum class Kind { Toggle, Pause, Next, Previous, Retake, Restart, Status, Stage };
    Kind kind;

    // What the window answers: done or refused, the window's sentence for a refusal it can explain (empty
    // when the command's menu item is simply disabled), and for Status the status line.
    struct Answer {
        bool refused = false;
        QString status;
        QString reason;
        QJsonObject toJson() const;
        // Absent when `json` is no answer, as from a window that did not understand the request.
        static std::optional<Answer> fromJson(const QJsonObject& json);
    };

    // The command among `arguments` (the program's name first); none when no remote option is given, an
    // error when more than one is.
    static Result<std::optional<RemoteCommand>> fromArguments(const QStringList& arguments);
    // The command a request names ("next"), if it is one.
    static std::optional<RemoteCommand> fromName(const QString& name);
    static QList<RemoteCommand> all();

    // The request's name, which is also the option without its dashes.
    QString name() const;
    QString option() const;
    // What the option does, for --help.
    QString description() const;
    // The request that carries this command to the window.
    QJsonObject request() const;
    bool operator==(const RemoteCommand&) const = default;
};
