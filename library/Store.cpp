/*
 * Joins the library and the playback engine behind one object: library calls go straight to
 * LibraryState, while playback calls that need the script look up the selected one afresh and pass
 * it to PlaybackEngine, which keeps none. The engine reports its changes through this object's
 * signals. With a ticker, followPlayback() keeps a wake-up aimed at the running section's end; the
 * wake-up calls tick(), which ends the section and aims again.
 */
#include "library/Store.h"

#include "library/LibraryState.h"
#include "library/LibraryStorage.h"
#include "library/MonotonicClock.h"
#include "library/PlaybackEngine.h"
#include "library/WakeTimer.h"

using namespace Qt::Literals::StringLiterals;

// An empty `now` is replaced here, since the engine calls its clock without a check.
Store::Store(std::optional<QString> url, bool startTicker, std::function<double()> now, QObject* parent)
    : QObject(parent),
      m_library(std::make_unique<LibraryState>(*this, url.value_or(LibraryStorage::defaultPath()))),
      m_playback(std::make_unique<PlaybackEngine>(*this, now ? std::move(now) : &MonotonicClock::now)) {
    if (startTicker) {
        m_ticker = new WakeTimer(this, [this] { tick(); });
        // Covers starts and stops; a deadline that moves while `running` stays true needs
        // followPlayback() called directly, as tick() and retake() do.
        connect(this, &Store::runningChanged, this, &Store::followPlayback);
    }
}

// Defined here, where LibraryState and PlaybackEngine are complete types, as their unique_ptr
// members need for deletion.
Store::~Store() = default;

QList<Recording> Store::recordings() const {
    return m_library->recordings();
}

std::optional<QUuid> Store::selected() const {
    return m_library->selected();
}

bool Store::loading() const {
    return m_library->loading();
}

bool Store::saving() const {
    return m_library->saving();
}

bool Store::needsRecovery() const {
    return m_library->needsRecovery();
}

bool Store::canEdit() const {
    return m_library->canEdit();
}

std::optional<QString> Store::error() const {
    return m_library->error();
}

std::optional<QString> Store::notice() const {
    return m_library->notice();
}

void Store::clearError() {
    m_library->clearError();
}

const Recording* Store::recording() const {
    return m_library->recording();
}

QFuture<void> Store::load() {
    return m_library->load();
}

QFuture<void> Store::recover() {
    return m_library->recover();
}

void Store::choose(const QUuid& id) {
    m_library->choose(id);
}

QFuture<Result<void>> Store::upsert(const Recording& recording) {
    return m_library->upsert(recording);
}

QFuture<void> Store::deleteScript(UndoManager* undoManager) {
    return m_library->deleteScript(undoManager);
}

int Store::index() const {
    return m_playback->index();
}

double Store::remaining() const {
    return m_playback->remaining();
}

bool Store::running() const {
    return m_playback->running();
}

bool Store::finished() const {
    return m_playback->finished();
}

bool Store::started() const {
    return m_playback->started();
}

bool Store::waiting() const {
    return m_playback->waiting();
}

bool Store::autoAdvance() const {
    return m_playback->autoAdvance();
}

void Store::setAutoAdvance(bool autoAdvance) {
    m_playback->setAutoAdvance(autoAdvance);
}

const Cue* Store::cue() const {
    return m_playback->cue(recording());
}

const Cue* Store::nextCue() const {
    return m_playback->nextCue(recording());
}

qint64 Store::total() const {
    return m_playback->total(recording());
}

double Store::elapsed() const {
    return m_playback->elapsed(recording());
}

// Loading comes first, since the engine knows nothing of the library's state.
QString Store::stateLabel() const {
    return loading() ? tr("Loading") : m_playback->stateLabel();
}

QString Store::actionLabel() const {
    return m_playback->actionLabel(recording());
}

bool Store::cued() const {
    return m_playback->cued(recording());
}

bool Store::isCountdown() const {
    return m_playback->isCountdown(recording());
}

bool Store::dotActive(int dot) const {
    return m_playback->dotActive(recording(), dot);
}

double Store::countdownWindow() const {
    return m_playback->countdownWindow(recording());
}

std::optional<double> Store::deadline() const {
    return m_playback->deadline();
}

double Store::now() const {
    return m_playback->now();
}

// With auto-advance the next section begins without runningChanged, so the ticker is aimed at the
// new end here.
void Store::tick() {
    m_playback->tick(recording());
    followPlayback();
}

void Store::toggle() {
    // Starting, pausing and resuming wait until the library can be edited.
    if (canEdit())
        m_playback->toggle(recording());
}

// Not held back by canEdit(), unlike toggle(): a running script can be paused while the library is
// saving.
void Store::pause() {
    m_playback->pause(recording());
}

// The ticker needs no call here or in reset(): rewinding a running script emits runningChanged,
// which stops it, and otherwise it is already idle.
void Store::jump(int i) {
    m_playback->jump(recording(), i);
}

void Store::retake() {
    if (!canEdit())
        return;
    m_playback->retake(recording());
    // The countdown's phase moved with it, even when it was running before.
    followPlayback();
}

void Store::reset() {
    m_playback->reset(recording());
}

// Only a section's end changes the state on its own; what the time shows in between is the views' to
// follow, so the Store wakes nobody else. Idle, a tick changes nothing and the timer stops.
void Store::followPlayback() {
    if (!m_ticker)
        return;
    // Both values come from the engine's clock, so their difference is the time left even with a
    // clock passed to the Store.
    if (const std::optional<double> end = deadline())
        m_ticker->aimAt(*end, now());
    else
        m_ticker->stop();
}
