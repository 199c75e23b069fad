#include "remote/ObsFollower.h"

#include "core/ChapterFiles.h"
#include "library/Store.h"
#include "library/TakeRecorder.h"
#include "remote/ObsLink.h"

#include <QDir>
#include <QFileInfo>

using ObsProtocol::RecordState;

ObsFollower::ObsFollower(ObsLink& link, Store& store, TakeRecorder& takes,
                         std::function<ScriptActions()> actions, std::function<Options()> options,
                         QObject* parent)
    : QObject(parent), m_link(link), m_store(store), m_takes(takes), m_control(store, actions),
      m_actions(std::move(actions)), m_options(std::move(options)) {
    connect(&m_link, &ObsLink::recordStateChanged, this, &ObsFollower::follow);
    connect(&m_link, &ObsLink::startRefused, this, &ObsFollower::notice);
    connect(&m_takes, &TakeRecorder::takeEnded, this, [this](const Take& take) {
        if (m_recording || m_link.recording())
            m_take = take;
    });
}

bool ObsFollower::interceptStart() {
    if (!m_options().startWithRecording || m_link.recording() || !cued())
        return false;
    if (!m_link.startRecording())
        Q_EMIT notice(tr("OBS is not connected, so nothing was started."));
    return true;
}

bool ObsFollower::cued() const {
    return m_store.recording() && !m_store.running() && (!m_store.started() || m_store.finished());
}

void ObsFollower::follow(RecordState state, const QString& outputPath) {
    switch (state) {
    case RecordState::Started:
        started(outputPath);
        break;
    case RecordState::Paused:
        m_control.pause();
        break;
    case RecordState::Resumed:
        // Only a paused countdown resumes: one held at zero waits for Next as before.
        if (!m_store.running() && m_store.started() && !m_store.finished() && !m_store.waiting())
            m_control.play();
        break;
    case RecordState::Stopped:
        stopped(outputPath);
        break;
    case RecordState::Starting:
    case RecordState::Stopping:
        break;
    }
}

void ObsFollower::started(const QString& outputPath) {
    m_recording = true;
    m_take.reset();
    m_takes.setRecordingPath(outputPath);
    if (cued())
        m_control.play();
}

void ObsFollower::stopped(const QString& outputPath) {
    // Still the recording's until its take has ended, even when the link joined it halfway.
    m_recording = true;
    m_takes.setRecordingPath(outputPath);
    if (m_takes.recording()) {
        // Rewinding ends the take and cues the script for the next recording.
        const ScriptActions actions = m_actions();
        if (actions.hasScript)
            actions.restart();
        else
            m_takes.endTake();
    }
    m_recording = false;
    m_takes.setRecordingPath({});
    const std::optional<Take> take = std::exchange(m_take, std::nullopt);
    if (take && !outputPath.isEmpty() && m_options().saveChapters)
        saveChapters(*take, outputPath);
}

void ObsFollower::saveChapters(const Take& take, const QString& videoPath) {
    const auto written = ChapterFiles::saveBeside(videoPath, take);
    if (!written) {
        Q_EMIT notice(written.error().message);
        return;
    }
    Q_EMIT notice(tr("Saved the chapters beside “%3” as “%1” and “%2”.")
                      .arg(QFileInfo(written->descriptionLines).fileName(),
                           QFileInfo(written->ffmetadata).fileName(), QFileInfo(videoPath).fileName()));
}
