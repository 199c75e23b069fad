#pragma once

#include "core/Take.h"
#include "remote/ObsProtocol.h"
#include "remote/PlaybackControl.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class ObsLink;
class Store;
class TakeRecorder;

// Keeps the countdown in step with OBS's recording: a recording that starts on a cued script starts it,
// pausing and resuming pause and resume it, and stopping ends the take, which then names the video and,
// when asked, gets chapter files beside it. With startWithRecording, the start of a cued script asks OBS to
// record first and the countdown starts when OBS says it does. Everything acts through the window's
// ScriptActions, so a command is refused exactly when the menu item is disabled.
class ObsFollower : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool startWithRecording = false;
        bool saveChapters = false;
    };

    ObsFollower(ObsLink& link, Store& store, TakeRecorder& takes, std::function<ScriptActions()> actions,
                std::function<Options()> options, QObject* parent = nullptr);

    // For the window's start: true when it took the start over (it asked OBS to record, or said why it
    // could not), so the countdown must not start now.
    bool interceptStart();

Q_SIGNALS:
    // One sentence for the user: a refused start, or where the chapter files went.
    void notice(const QString& sentence);

private:
    void follow(ObsProtocol::RecordState state, const QString& outputPath);
    void started(const QString& outputPath);
    void stopped(const QString& outputPath);
    void saveChapters(const Take& take, const QString& videoPath);
    bool cued() const;

    ObsLink& m_link;
    const Store& m_store;
    TakeRecorder& m_takes;
    PlaybackControl m_control;
    std::function<ScriptActions()> m_actions;
    std::function<Options()> m_options;
    bool m_recording = false; // since OBS said it started
    // The last take that ended while OBS recorded, for its chapters once the video is complete.
    std::optional<Take> m_take;
};
