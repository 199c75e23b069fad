/*
 * Turns OBS's recording events into playback commands and keeps the take recorder supplied with
 * the video's path and timeline. Events reach follow() from the link. started() or joined()
 * creates the timeline, pauses and resumes adjust it, and stopped() or lost() ends the take and
 * lets go of it. In the other direction, interceptStart() asks OBS to record and leaves a promise
 * that answerStart() settles. The order inside these steps matters, because ending a take calls
 * back into this object and reads m_recording.
 */
#include "remote/ObsFollower.h"

#include "core/ChapterFiles.h"
#include "library/ResumeOn.h"
#include "library/Store.h"
#include "library/TakeRecorder.h"
#include "remote/ObsLink.h"

#include <QDir>
#include <QFileInfo>
#include <QtConcurrent>

using ObsProtocol::RecordState;

ObsFollower::ObsFollower(ObsLink& link, Store& store, TakeRecorder& takes, std::function<double()> now,
                         WindowCommands& commands, std::function<Options()> options, QObject* parent)
    : QObject(parent), m_link(link), m_store(store), m_takes(takes), m_now(std::move(now)),
      m_control(store, commands), m_options(std::move(options)) {
    connect(&m_link, &ObsLink::recordStateChanged, this, &ObsFollower::follow);
    connect(&m_link, &ObsLink::startRefused, this, [this](const QString& sentence) {
        Q_EMIT notice(sentence);
        answerStart(failure(sentence));
    });
    // A start still waiting when the link drops would never hear from OBS, so it fails here.
    // Without one, answerStart() does nothing.
    connect(&m_link, &ObsLink::statusChanged, this, [this] {
        if (!m_link.connected())
            answerStart(failure(tr("OBS is not connected, so nothing was started.")));
    });
    connect(&m_link, &ObsLink::recordingFound, this, &ObsFollower::joined);
    connect(&m_link, &ObsLink::recordingLost, this, &ObsFollower::lost);
    connect(&m_takes, &TakeRecorder::takeChanged, this, &ObsFollower::markSections);
    connect(&m_takes, &TakeRecorder::takeEnded, this, [this](const Take& take) {
        // stopped() sets m_recording before ending the take, since the link may already report no
        // recording by then. The take that ends there is thus kept for its chapter files.
        if (m_recording || m_link.recording())
            m_take = take;
    });
}

std::optional<QFuture<Result<void>>> ObsFollower::interceptStart() {
    // A recording under way needs no second request, so should the play() in started() lead back
    // here, it passes straight through.
    if (!m_options().startWithRecording || m_link.recording() || !m_store.cued())
        return std::nullopt;
    // Asked already: the same answer is coming.
    if (m_pendingStart)
        return m_pendingStart->future();
    if (!m_link.startRecording()) {
        const QString sentence = tr("OBS is not connected, so nothing was started.");
        Q_EMIT notice(sentence);
        // Already finished, so the caller learns of the failure at once and no start is left
        // pending.
        return QtFuture::makeReadyFuture(Result<void>(failure(sentence)));
    }
    m_pendingStart = std::make_shared<QPromise<Result<void>>>();
    m_pendingStart->start();
    return m_pendingStart->future();
}

void ObsFollower::answerStart(const Result<void>& outcome) {
    // Taken out before it is finished: a second answer finds nothing, and code that reacts to the
    // outcome can ask for a new start.
    if (const auto pending = std::exchange(m_pendingStart, nullptr)) {
        pending->addResult(outcome);
        pending->finish();
    }
}

void ObsFollower::follow(RecordState state, const QString& outputPath) {
    switch (state) {
    case RecordState::Started:
        started(outputPath);
        break;
    case RecordState::Paused:
        if (m_timeline)
            m_timeline->pause(m_now());
        m_control.pause();
        break;
    case RecordState::Resumed:
        if (m_timeline)
            m_timeline->resume(m_now());
        // Only a paused countdown resumes: one held at zero waits for Next as before.
        if (!m_store.running() && m_store.started() && !m_store.finished() && !m_store.waiting())
            m_control.play();
        break;
    case RecordState::Stopping:
        // The file ends here; OBS only names it once it has been written.
        m_stopping = true;
        if (m_timeline)
            m_timeline->stop(m_now());
        break;
    case RecordState::Stopped:
        stopped(outputPath);
        break;
    case RecordState::Starting:
        // Nothing is timed from here; the timeline and the countdown begin with Started.
        break;
    }
}

void ObsFollower::started(const QString& outputPath) {
    m_recording = true;
    m_stopping = false;
    m_take.reset();
    // The file's first frame is the screen as it is when OBS says it started.
    auto timeline = std::make_shared<VideoTimeline>();
    timeline->start(m_now());
    m_takes.setVideoPath(outputPath);
    link(std::move(timeline));
    // Comes after the path and the timeline are handed over, so that a take begun by this play()
    // has both from its first moment.
    if (m_store.cued())
        m_control.play();
    // Last, so that whoever waits for the start finds play() already called. Does nothing when the
    // recording was started in OBS itself.
    answerStart({});
}

// Only the placing of takes begins here: the countdown is neither started nor paused to match, and
// the video's path comes later, with stopped().
void ObsFollower::joined(double seconds, bool paused) {
    // Joining a recording under way, OBS's counter is all there is to go by.
    auto timeline = std::make_shared<VideoTimeline>();
    timeline->join(m_now(), seconds, paused);
    m_recording = true;
    m_stopping = false;
    link(std::move(timeline));
}

void ObsFollower::link(std::shared_ptr<VideoTimeline> timeline) {
    m_timeline = std::move(timeline);
    // The recorder is given the same object, not a copy, so the pauses and the end set here later
    // apply to its timeline too.
    m_takes.setVideoTimeline(m_timeline);
}

void ObsFollower::stopped(const QString& outputPath) {
    // Without a Stopping before it, the recording ended unasked. The timeline then ends now, and
    // the path is set before interrupt() so that the take ended there can name the video.
    if (!std::exchange(m_stopping, false)) {
        if (m_timeline)
            m_timeline->stop(m_now());
        m_takes.setVideoPath(outputPath);
        interrupt(tr("OBS stopped recording by itself, so the countdown was paused and the take ended."));
    }
    // Still the recording's until its take has ended, even when the link joined it halfway.
    m_recording = true;
    m_takes.setVideoPath(outputPath);
    if (m_takes.takeInProgress()) {
        // Rewinding ends the take and cues the script for the next recording.
        m_control.restart();
        // restart() can be refused like any window command; the take has to end either way.
        m_takes.endTake();
    }
    m_recording = false;
    // Cleared only after the take has ended, so that it keeps its video while a later take made
    // without OBS does not inherit it.
    m_takes.setVideoPath({});
    m_takes.setVideoTimeline(nullptr);
    const std::optional<Take> take = std::exchange(m_take, std::nullopt);
    if (take && !outputPath.isEmpty() && m_options().saveChapters)
        saveChapters(*take, outputPath);
    // Held until here because saveChapters() reads the timeline's end.
    m_timeline.reset();
}

void ObsFollower::lost() {
    if (!m_recording)
        return;
    interrupt(tr("The link to OBS was lost while it recorded, so the countdown was paused and the take "
                 "ended."));
    m_recording = false;
    m_stopping = false;
    // interrupt() ran with m_recording still set, so the take it ended may have landed in m_take.
    // It is dropped, as no path will come to save chapters beside.
    m_take.reset();
    m_takes.setVideoPath({});
    m_takes.setVideoTimeline(nullptr);
    m_timeline.reset();
}

// The countdown must not run on to its end against a recorder that is gone.
void ObsFollower::interrupt(const QString& sentence) {
    m_control.pause();
    m_takes.endTake(TakeEnd::Interrupted);
    Q_EMIT interrupted(sentence);
}

void ObsFollower::markSections(const Take& take) {
    if (take.id != m_markedTake) {
        m_markedTake = take.id;
        m_marked = 0;
    }
    const bool marking = m_recording && !m_link.recordingPaused() && m_link.canMarkChapters();
    // The count moves on even when nothing is marked. With m_marked at 1 and three entries,
    // entries 1 and 2 are handled; if OBS is paused they are skipped for good, not marked late at
    // a wrong place in the video.
    for (; m_marked < take.entries.size(); ++m_marked)
        if (marking)
            m_link.markChapter(take.sections.at(take.entries.at(m_marked).section).title);
}

void ObsFollower::saveChapters(const Take& take, const QString& videoPath) {
    // Two files synced to the disk: never on the UI thread.
    const auto save = [videoPath, take, end = m_timeline ? m_timeline->end() : std::nullopt] {
        return ChapterFiles::saveBeside(videoPath, take, end);
    };
    resumeOn(this, QtConcurrent::run(save), [this, videoPath](const Result<ChapterFiles::Written>& written) {
        if (!written) {
            Q_EMIT notice(written.error().message);
            return;
        }
        // Arguments go by number, not by place in the text: the video's name is the third
        // argument, though the sentence shows it first.
        Q_EMIT notice(tr("Saved the chapters beside “%3” as “%1” and “%2”.")
                          .arg(QFileInfo(written->descriptionLines).fileName(),
                               QFileInfo(written->ffmetadata).fileName(), QFileInfo(videoPath).fileName()));
    });
}
