#pragma once

#include "core/Error.h"
#include "core/Recording.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class LibraryState;
class PlaybackEngine;
class UndoManager;
class WakeTimer;

// The application's one model object, on the UI thread: the library with its selection and editing
// (written to disk before anything changes here), and the playback of the selected script.
// Every property has its own change signal, emitted only when the value really changes.
// Pointers handed out (recording, cue, nextCue) stay valid until the next change of recordings.
class Store : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<Recording> recordings READ recordings NOTIFY recordingsChanged)
    Q_PROPERTY(std::optional<QUuid> selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool needsRecovery READ needsRecovery NOTIFY needsRecoveryChanged)
    Q_PROPERTY(std::optional<QString> error READ error NOTIFY errorChanged)
    Q_PROPERTY(std::optional<QString> notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)
    Q_PROPERTY(double remaining READ remaining NOTIFY remainingChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
    Q_PROPERTY(bool autoAdvance READ autoAdvance WRITE setAutoAdvance NOTIFY autoAdvanceChanged)

public:
    // `url` is the library file (the default location when absent); `now` is a monotonic clock in
    // seconds (the system's when empty). With `startTicker` the Store ticks by itself at the end of each
    // running section, so that sections end on time with nobody watching; without it nothing calls tick()
    // but the caller.
    explicit Store(std::optional<QString> url = std::nullopt, bool startTicker = true,
                   std::function<double()> now = {}, QObject* parent = nullptr);
    ~Store() override;

    // Library side.
    QList<Recording> recordings() const;
    std::optional<QUuid> selected() const;
    bool loading() const;
    bool saving() const;
    bool needsRecovery() const;
    // Not loading, not saving and not waiting for a recovery.
    bool canEdit() const;
    std::optional<QString> error() const;
    std::optional<QString> notice() const;
    void clearError();
    // The selected script; nullptr when nothing or an unknown identifier is selected.
    const Recording* recording() const;

    // Reads the library, once per Store; failures become state.
    QFuture<void> load();
    // Sets an unreadable library aside and starts a fresh one; failures become state.
    QFuture<void> recover();
    // Selects a script and rewinds playback; ignored while saving.
    void choose(const QUuid& id);
    // Adds the script, or replaces the one with its identifier, and selects it.
    QFuture<Result<void>> upsert(const Recording& recording);
    // Deletes the selected script, offering its restoration to `undoManager` (may be null; when given,
    // it must outlive this Store, which keeps it for the pending write and the undo action).
    QFuture<void> deleteScript(UndoManager* undoManager);

    // Playback side.
    int index() const;
    double remaining() const;
    bool running() const;
    bool finished() const;
    bool started() const;
    bool waiting() const;
    bool autoAdvance() const;
    void setAutoAdvance(bool autoAdvance);

    // The current and the following section; nullptr when absent.
    const Cue* cue() const;
    const Cue* nextCue() const;
    qint64 total() const;
    double elapsed() const;
    QString stateLabel() const;
    QString actionLabel() const;
    // A script is selected and the next start begins a new take: nothing has started yet, or the script
    // is complete.
    bool cued() const;
    bool isCountdown() const;
    bool dotActive(int dot) const;
    // The current section's countdown window in seconds (5 or 3); 0 when its countdown never shows.
    double countdownWindow() const;
    // When the current section ends, on the Store's clock; present exactly while running.
    std::optional<double> deadline() const;
    // A reading of the clock the Store counts on, in seconds.
    double now() const;

    // Brings the countdown up to date with the clock. Between ticks `remaining` keeps the value of the
    // last one (every operation and every signal carries exact values): the Store ticks at each section's
    // end and the views at each change they show, so a reader that needs the time left to the moment
    // ticks first. Safe at any time.
    void tick();
    // Start, pause, resume, next, finish or replay, depending on the state.
    void toggle();
    void pause();
    // Goes to section `i`, stopped, at its full length.
    void jump(int i);
    // While a section of a started script is current (running, paused or waiting), starts it again from
    // its full length and runs.
    void retake();
    // Goes to the first section, stopped, at its full length.
    void reset();

Q_SIGNALS:
    void recordingsChanged();
    void selectedChanged();
    void loadingChanged();
    void savingChanged();
    void needsRecoveryChanged();
    void errorChanged();
    void noticeChanged();
    void indexChanged();
    void remainingChanged();
    void runningChanged();
    void finishedChanged();
    void startedChanged();
    void waitingChanged();
    void autoAdvanceChanged();
    // The current section started again (retake()); sent before the change signals of the same step.
    void retaken();

private:
    // Keeps the ticker aimed at the running section's end, and idle otherwise.
    void followPlayback();

    std::unique_ptr<LibraryState> m_library;
    std::unique_ptr<PlaybackEngine> m_playback;
    WakeTimer* m_ticker = nullptr; // a child: absent without `startTicker`
};
