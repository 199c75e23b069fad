#include "remote/ObsFollower.h"

#include "core/ChapterFiles.h"
#include "library/Store.h"
#include "library/TakeRecorder.h"
#include "remote/ObsLink.h"

#include <QDir>
#include <QFileInfo>

using ObsProtocol::RecordState;

ObsFollower::ObsFollower(ObsLink& link, const Store& store, TakeRecorder& takes, WindowCommands& commands,
                         std::function<Options()> options, QObject* parent)
    : QObject(parent), m_link(link), m_store(store), m_takes(takes), m_control(store, commands),
      m_options(std::move(options)) {
    connect(&m_link, &ObsLink::recordStateChanged, this, &ObsFollower::follow);
    connect(&m_link, &ObsLink::startRefused, this, [this](const QString& sentence) {
        Q_EMIT notice(sentence);
        answerStart(failure(sentence));
    });
    connect(&m_link, &ObsLink::statusChanged, this, [this] {
        if (!m_link.connected())
            answerStart(failure(tr("OBS is not connected, so nothing was started.")));
    });
    connect(&m_takes, &TakeRecorder::takeEnded, this, [this](const Take& take) {
        if (m_recording || m_link.recording())
            m_take = take;
    });
}

std::optional<QFuture<Result<void>>> ObsFollower::interceptStart() {
    if (!m_options().startWithRecording || m_link.recording() || !m_store.cued())
        return std::nullopt;
    // Asked already: the same answer is coming.
    if (m_pendingStart)
        return m_pendingStart->future();
    if (!m_link.startRecording()) {
        const QString sentence = tr("OBS is not connected, so nothing was started.");
        Q_EMIT notice(sentence);
        return QtFuture::makeReadyFuture(Result<void>(failure(sentence)));
    }
    m_pendingStart = std::make_shared<QPromise<Result<void>>>();
    m_pendingStart->start();
    return m_pendingStart->future();
}

void ObsFollower::answerStart(const Result<void>& outcome) {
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
    if (m_store.cued())
        m_control.play();
    answerStart({});
}

void ObsFollower::stopped(const QString& outputPath) {
    // Still the recording's until its take has ended, even when the link joined it halfway.
    m_recording = true;
    m_takes.setRecordingPath(outputPath);
    if (m_takes.recording()) {
        // Rewinding ends the take and cues the script for the next recording.
        if (!m_control.restart())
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
