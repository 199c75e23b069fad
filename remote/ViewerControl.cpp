#include "remote/ViewerControl.h"

#include "remote/PlaybackControl.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

// Why the window refuses `command` now, from the flags that disable its menu item.
QString refusal(const ScriptActions& actions, ViewerCommand command) {
    if (!actions.canEdit)
        return QCoreApplication::translate(
            "ViewerControl",
            "Pacewell can't do that now: a window is open on the computer, or the library is busy.");
    if (!actions.hasScript)
        return QCoreApplication::translate("ViewerControl", "There is no script to play.");
    if (command == ViewerCommand::Previous)
        return QCoreApplication::translate("ViewerControl", "This is the first section.");
    return QCoreApplication::translate("ViewerControl", "This is the last section.");
}

} // namespace

QString viewerCommandName(ViewerCommand command) {
    switch (command) {
    case ViewerCommand::StartPause:
        return u"startPause"_s;
    case ViewerCommand::Previous:
        return u"previous"_s;
    case ViewerCommand::Next:
        return u"next"_s;
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<ViewerCommand> viewerCommandNamed(const QString& name) {
    for (const ViewerCommand command :
         {ViewerCommand::StartPause, ViewerCommand::Previous, ViewerCommand::Next})
        if (viewerCommandName(command) == name)
            return command;
    return std::nullopt;
}

ViewerControl ViewerControl::over(PlaybackControl& playback) {
    ViewerControl control;
    control.run = [&playback](ViewerCommand command) {
        const ScriptActions actions = playback.actions();
        bool done = false;
        switch (command) {
        case ViewerCommand::StartPause:
            done = playback.toggle();
            break;
        case ViewerCommand::Previous:
            done = playback.previous();
            break;
        case ViewerCommand::Next:
            done = playback.next();
            break;
        }
        return done ? ViewerOutcome{true, {}} : ViewerOutcome{false, refusal(actions, command)};
    };
    control.state = [&playback] {
        const ScriptActions actions = playback.actions();
        return ViewerControlState{actions.hasScript, actions.canPrevious, actions.canNext,
                                  actions.actionLabel};
    };
    return control;
}
