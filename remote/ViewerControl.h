#pragma once

#include <QFuture>
#include <QString>
#include <functional>
#include <optional>

class PlaybackControl;
class Store;

// What a paired device may ask for: the three playback buttons of the page.
enum class ViewerCommand { StartPause, Previous, Next };

// The command's name on the wire ("startPause", "previous", "next"), and back.
QString viewerCommandName(ViewerCommand command);
std::optional<ViewerCommand> viewerCommandNamed(const QString& name);

// How the window answered a command: carried out, or refused with one sentence that says why.
struct ViewerOutcome {
    bool done = false;
    QString refusal;
};

// Which commands the window allows now, and the start/pause button's label ("Start", "Pause", …).
struct ViewerControlState {
    bool startPause = false;
    bool previous = false;
    bool next = false;
    QString startPauseLabel;
    friend bool operator==(const ViewerControlState&, const ViewerControlState&) = default;
};

// The route from the page's buttons to the window's commands, on the UI thread: a command is refused
// exactly when the window would refuse it. The outcome is known once the command is: a start that waits
// for OBS answers when OBS has.
struct ViewerControl {
    std::function<QFuture<ViewerOutcome>(ViewerCommand)> run;
    std::function<ViewerControlState()> state;

    // Over the remote's playback control, which acts through the window's commands; `store` says why a
    // command is refused.
    static ViewerControl over(PlaybackControl& playback, const Store& store);
};
