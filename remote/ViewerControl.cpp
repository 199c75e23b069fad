/*
 * Connects the three page buttons to playback in the window. over() builds a pair of functions:
 * `run` carries out a command and words a refusal, and `state` reports which commands are enabled
 * along with the button's label. The two name functions translate commands to and from their wire
 * form.
 */
#include "remote/ViewerControl.h"

#include "library/Store.h"
#include "remote/PlaybackControl.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

using Command = WindowCommands::Command;

// Why the window refuses `command` now, from what disables its menu item.
QString refusal(const PlaybackControl& playback, const Store& store, ViewerCommand command) {
    // The order of the tests decides the sentence. Something that blocks the whole window comes
    // first, then a missing script. After those, what can still disable Previous or Next is the
    // position in the script, so the command itself tells which end was reached.
    if (!store.canEdit() || (store.recording() && !playback.allows(Command::StartPause)))
        return QCoreApplication::translate(
            "ViewerControl",
            "Pacewell can't do that now: a window is open on the computer, or the library is busy.");
    if (!store.recording())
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
    // Searching through viewerCommandName() keeps both directions in step, but a new command must
    // be added to this list too. The match is exact, so "startpause" finds nothing.
    for (const ViewerCommand command :
         {ViewerCommand::StartPause, ViewerCommand::Previous, ViewerCommand::Next})
        if (viewerCommandName(command) == name)
            return command;
    return std::nullopt;
}

ViewerControl ViewerControl::over(PlaybackControl& playback, const Store& store) {
    ViewerControl control;
    // Both functions hold references, so `playback` and `store` must outlive the returned control
    // and its copies.
    control.run = [&playback, &store](ViewerCommand command) {
        PlaybackControl::Outcome outcome;
        switch (command) {
        case ViewerCommand::StartPause:
            outcome = playback.toggle();
            break;
        case ViewerCommand::Previous:
            outcome = playback.previous();
            break;
        case ViewerCommand::Next:
            outcome = playback.next();
            break;
        }
        // The reason is worked out right after the refusal, in the same call, so it describes the
        // state that caused it. A command that was accepted but then failed carries its own
        // message instead.
        if (!outcome)
            return QtFuture::makeReadyFuture(ViewerOutcome{false, refusal(playback, store, command)});
        // A plain change of form, with no state to touch: it may run on any thread.
        return outcome->then([](const Result<void>& done) {
            return done ? ViewerOutcome{true, {}} : ViewerOutcome{false, done.error().message};
        });
    };
    control.state = [&playback, &store] {
        // The values follow the field order of ViewerControlState. The first three are all bool,
        // so a swapped pair would still compile and enable the wrong button.
        return ViewerControlState{playback.allows(Command::StartPause),
                                  playback.allows(Command::PreviousSection),
                                  playback.allows(Command::NextSection), store.actionLabel()};
    };
    return control;
}
