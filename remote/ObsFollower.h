#pragma once

#include "core/Take.h"
#include "core/VideoTimeline.h"
#include "remote/ObsProtocol.h"
#include "remote/PlaybackControl.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ObsLink;
class Store;
class TakeRecorder;

// Keeps the countdown in step with OBS's recording: a recording that starts on a cued script starts it,
// pausing and resuming pause and resume it, and stopping ends the take, which then names the video and,
// when asked, gets chapter files beside it. While OBS records, the takes are placed on the video's own
// timeline, and where OBS can mark chapters in the file, each section start becomes one. A recording that
// ends without the user stopping it, or a link that drops mid-recording, pauses the countdown and ends the
// take as interrupted. With startWithRecording, the start of a cued script asks OBS to record first and
// the countdown starts when OBS says it does. Everything acts through the window's commands, so a
// command is refused exactly when the menu item is disabled.
class ObsFollower : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool startWithRecording = false;
        bool saveChapters = false;
    };

    // `now` is the clock the takes are recorded on.
    ObsFollower(ObsLink& link, Store& store, TakeRecorder& takes, std::function<double()> now,
                WindowCommands& commands, std::function<Options()> options, QObject* parent = nullptr);

    // For the window's start of a cued script: a future when it took the start over (it asked OBS to
    // record), finishing once OBS has started recording or turned the start down; nothing when the
    // countdown should start now. A start that cannot reach OBS fails at once, with the sentence shown.
    std::optional<QFuture<Result<void>>> interceptStart();

Q_SIGNALS:
    // One sentence for the user, for a while: a refused start, or where the chapter files went.
    void notice(const QString& sentence);
    // One sentence that stays until the next recording: the recording went away under a take.
    void interrupted(const QString& sentence);

private:
    void follow(ObsProtocol::RecordState state, const QString& outputPath);
    void started(const QString& outputPath);
    void stopped(const QString& outputPath);
    void joined(double seconds, bool paused);
    void lost();
    void link(std::shared_ptr<VideoTimeline> timeline);
    void interrupt(const QString& sentence);
    void markSections(const Take& take);
    void saveChapters(const Take& take, const QString& videoPath);
    // Ends the start that waits for OBS, if any, with `outcome`.
    void answerStart(const Result<void>& outcome);

    ObsLink& m_link;
    Store& m_store;
    TakeRecorder& m_takes;
    std::function<double()> m_now;
    PlaybackControl m_control;
    std::function<Options()> m_options;
    std::shared_ptr<QPromise<Result<void>>> m_pendingStart; // asked of OBS, not yet answered
    bool m_recording = false;                               // since OBS said it started
    bool m_stopping = false;                                // the user (or a request) asked OBS to stop
    // The video being recorded, on the takes' clock.
    std::shared_ptr<VideoTimeline> m_timeline;
    // The last take that ended while OBS recorded, for its chapters once the video is complete.
    std::optional<Take> m_take;
    // The take in progress and how many of its stays have been marked as chapters.
    QUuid m_markedTake;
    qsizetype m_marked = 0;
};
