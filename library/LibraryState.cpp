/*
 * Keeps the list, the selection and the status flags that the Store announces, and turns edits
 * into storage requests whose results come back in continuations. Upserts, deletions and undone
 * deletions go through commit(), which marks saving, has the storage apply the change and shows
 * the list it returns. Loading, recovery and outside changes have paths of their own. The loading,
 * saving and recovery flags gate editing, so load() has to finish before an edit is accepted. A
 * change on disk reported during a load or save is only flagged, and read once that work ends.
 */
#include "library/LibraryState.h"

#include "core/ScriptFormat.h"
#include "library/ResumeOn.h"
#include "library/Store.h"
#include "library/UndoManager.h"

#include <QPointer>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

// An empty list yields no selection; constFirst() requires at least one element.
std::optional<QUuid> firstId(const QList<Recording>& list) {
    if (list.isEmpty())
        return std::nullopt;
    return list.constFirst().id;
}

// A finished future, so that callers get an early refusal in the same form as a failed write.
QFuture<Result<void>> readyFailure(const Error& error) {
    return QtFuture::makeReadyFuture(Result<void>(std::unexpected(error)));
}

} // namespace

LibraryState::LibraryState(Store& store, const QString& path)
    : m_store(store), m_storage(path), m_watcher(path) {
    connect(&m_watcher, &LibraryWatcher::changed, this, &LibraryState::reloadFromDisk);
}

void LibraryState::clearError() {
    setError(std::nullopt);
}

// Null when nothing is selected or the selected id is not in the list. The pointer goes into
// m_recordings, so it must not be kept across a change of the list.
const Recording* LibraryState::recording() const {
    const qsizetype position = m_selected ? positionOf(*m_selected) : -1;
    return position < 0 ? nullptr : &m_recordings.at(position);
}

QFuture<void> LibraryState::load() {
    // Marked before the first hand-off, so a second call made meanwhile reads nothing.
    if (m_loadStarted)
        return QtFuture::makeReadyFuture();
    m_loadStarted = true;
    return resumeOn(this, m_storage.load(), [this](Result<QList<Recording>> loaded) {
        if (loaded) {
            // Taken before the call below, whose arguments have no fixed order: the list could be
            // moved away before its first id was read.
            const std::optional<QUuid> first = firstId(*loaded);
            show(std::move(*loaded), first);
        } else {
            enterRecovery(loaded.error());
        }
        // Comes after show(), so a slot on loadingChanged finds the scripts in place, and before
        // the reload below, which would only set its flag again while loading.
        setAndNotify(m_loading, false, &Store::loadingChanged);
        m_watcher.follow();
        if (m_reloadWanted)
            reloadFromDisk();
    });
}

QFuture<void> LibraryState::recover() {
    if (!m_needsRecovery || m_saving)
        return QtFuture::makeReadyFuture();
    setSaving(true);
    // A library that turned unreadable after it was read well still shows its scripts: they start the
    // new library, rather than being lost with the example in their place.
    const QList<Recording> fresh =
        m_recordings.isEmpty() ? QList<Recording>{Recording::example()} : m_recordings;
    // Follows the choice of `fresh`: the example's id goes with the example, the present selection
    // with the scripts still shown.
    const std::optional<QUuid> selection =
        m_recordings.isEmpty() ? std::optional(Recording::example().id) : m_selected;
    // On failure m_needsRecovery stays true, so recovery can be tried again.
    return resumeOn(this, m_storage.recover(fresh), [this, fresh, selection](Result<QString> backup) {
        if (backup) {
            show(fresh, selection);
            setAndNotify(m_needsRecovery, false, &Store::needsRecoveryChanged);
            setAndNotify(
                m_notice,
                std::optional<QString>(
                    tr("A new library is ready. Your original file is preserved at %1.").arg(*backup)),
                &Store::noticeChanged);
            setError(std::nullopt);
            m_watcher.follow();
        } else {
            setError(tr("Recovery failed. The original library has not been discarded. %1")
                         .arg(backup.error().message));
        }
        setSaving(false);
    });
}

void LibraryState::choose(const QUuid& id) {
    // The end of a running save sets the selection itself and would override a choice made now.
    if (m_saving)
        return;
    setAndNotify(m_selected, std::optional(id), &Store::selectedChanged);
    // Runs even when `id` was selected already, in which case no signal is sent.
    m_store.reset();
}

QFuture<Result<void>> LibraryState::upsert(const Recording& recording) {
    // Checked before commit(), so an invalid script is refused without saving being announced.
    if (auto valid = ScriptFormat::validate(recording); !valid)
        return readyFailure(valid.error());
    return commit({Change::Kind::Upsert, recording});
}

QFuture<void> LibraryState::deleteScript(UndoManager* undoManager) {
    const qsizetype position = m_selected ? positionOf(*m_selected) : -1;
    if (position < 0)
        return QtFuture::makeReadyFuture();
    // A copy, because commit() has replaced the list by the time the callback registers the undo.
    const Recording kept = m_recordings.at(position);
    return QFuture<void>(
        commit({Change::Kind::Delete, kept}, [this, kept, position, undoManager](const Result<void>& done) {
            if (done)
                registerRestore(kept, position, undoManager);
            else if (!m_needsRecovery) // an unreadable file has said why already
                setError(tr("Could not delete the script. %1").arg(done.error().message));
        }));
}

QFuture<Result<void>> LibraryState::commit(Change change, std::function<void(const Result<void>&)> done) {
    if (!canEdit()) {
        const Error refusal{tr("Wait for the library to finish loading or saving. "
                               "Recover an unreadable library before editing.")};
        // Runs before commit() returns, so `done` must not count on being called later.
        if (done)
            done(std::unexpected(refusal));
        return readyFailure(refusal);
    }
    setSaving(true);
    // Both values are read here because `change` is moved into the storage call below.
    const bool deletes = change.kind == Change::Kind::Delete;
    const QUuid id = change.recording.id;
    return resumeOn(this, m_storage.apply(std::move(change)),
                    [this, deletes, id, done](LibraryStorage::ApplyResult applied) -> Result<void> {
                        std::optional<Error> failure;
                        if (!applied && applied.error().unreadable) {
                            // Must precede the next line, which reads back the message this call
                            // puts in m_error: the caller gets the sentence the user sees.
                            enterRecovery(applied.error().error);
                            failure = Error{m_error.value_or(QString())};
                        } else if (!applied) {
                            failure = applied.error().error;
                        } else {
                            // With A, B and C stored, deleting B selects A, while an upsert or
                            // restore of B selects B.
                            show(applied->recordings, deletes ? firstId(applied->recordings) : id);
                        }
                        if (applied && applied->merged)
                            setAndNotify(m_notice,
                                         std::optional(tr("The library changed on disk; Pacewell merged "
                                                          "your change into it.")),
                                         &Store::noticeChanged);
                        m_watcher.follow();
                        const Result<void> outcome =
                            failure ? Result<void>(std::unexpected(*failure)) : Result<void>();
                        // Before saving ends, so that what follows the write is in place once it has.
                        if (done)
                            done(outcome);
                        setSaving(false);
                        return outcome;
                    });
}

// The list goes first, so that a slot on selectedChanged can already find the new selection in it.
void LibraryState::show(QList<Recording> list, std::optional<QUuid> selection) {
    setAndNotify(m_recordings, std::move(list), &Store::recordingsChanged);
    setAndNotify(m_selected, selection, &Store::selectedChanged);
    m_store.reset();
}

void LibraryState::registerRestore(const Recording& recording, qsizetype position, UndoManager* undoManager) {
    if (!undoManager)
        return;
    // The name goes as an untranslated key: the undo facility translates what it shows.
    undoManager->registerUndo(u"Delete script"_s, [state = QPointer(this), recording, position, undoManager] {
        // Undo returns at once; the restoration writes the file as a step of its own.
        if (state)
            QMetaObject::invokeMethod(
                state, [=] { state->restore(recording, position, undoManager); }, Qt::QueuedConnection);
    });
}

// Registers nothing when it succeeds, so an undone deletion offers no redo. When it fails, the undo is
// offered again: otherwise the deleted script would be beyond reach.
void LibraryState::restore(const Recording& recording, qsizetype position, UndoManager* undoManager) {
    // The script is back already, perhaps through an outside version, so there is nothing to undo.
    if (positionOf(recording.id) >= 0)
        return;
    // Captures copies, since the continuation outlives the reference parameters. The storage
    // clamps the position: 4 in a library that now holds two scripts puts the recording at index
    // 2, the end.
    commit({Change::Kind::Restore, recording, position}, [=, this](const Result<void>& done) {
        if (done)
            return;
        if (!m_needsRecovery)
            setError(tr("Could not undo deletion. %1").arg(done.error().message));
        // Also reached when commit() refuses because a save is running, so an undo asked for at
        // that moment can be repeated.
        registerRestore(recording, position, undoManager);
    });
}

void LibraryState::reloadFromDisk() {
    if (!m_loadStarted)
        return; // the first load reads whatever is there
    if (m_loading || m_saving) {
        // Several reports during one load or save collapse into a single reload.
        m_reloadWanted = true;
        return;
    }
    m_reloadWanted = false;
    // Three outcomes: an error starts recovery, a list is adopted, and an empty optional means
    // there is nothing new to show.
    resumeOn(this, m_storage.reload(), [this](Result<std::optional<QList<Recording>>> reloaded) {
        if (!reloaded)
            enterRecovery(reloaded.error());
        else if (*reloaded)
            adopt(std::move(**reloaded));
    });
}

void LibraryState::adopt(QList<Recording> list) {
    const Recording* current = recording();
    // Copied before the list is replaced, because `current` points into it.
    const std::optional<Recording> before = current ? std::optional(*current) : std::nullopt;
    setAndNotify(m_recordings, std::move(list), &Store::recordingsChanged);
    const Recording* after = recording();
    // Falls back to the first script when the selected one has vanished or nothing was selected.
    // With B selected, a new list of A and C selects A; a list of A, B and C with B untouched
    // changes neither selection nor playback.
    if (!after && (before || !m_selected)) {
        setAndNotify(m_selected, firstId(m_recordings), &Store::selectedChanged);
        m_store.reset();
    } else if (after && before && !(*after == *before)) {
        m_store.reset();
    }
    if (m_needsRecovery) {
        // Someone put a readable library back: it is used as it is.
        setAndNotify(m_needsRecovery, false, &Store::needsRecoveryChanged);
        setError(std::nullopt);
    }
}

// Leaves m_recordings alone, so that recover() can start the new library from them. Editing stays
// refused until recovery succeeds or adopt() receives a readable version.
void LibraryState::enterRecovery(const Error& reason) {
    setAndNotify(m_needsRecovery, true, &Store::needsRecoveryChanged);
    setError(tr("Could not read saved scripts. Your original file has been kept. %1").arg(reason.message));
}

qsizetype LibraryState::positionOf(const QUuid& id) const {
    const auto found = std::find_if(m_recordings.cbegin(), m_recordings.cend(),
                                    [&](const Recording& recording) { return recording.id == id; });
    return found == m_recordings.cend() ? -1 : found - m_recordings.cbegin();
}

// T is deduced from both the field and the value, so callers must pass the field's exact type,
// wrapped in std::optional where needed. An equal value sends no signal.
template <typename T>
void LibraryState::setAndNotify(T& field, T value, void (Store::*changed)()) {
    if (field == value)
        return;
    // Stored before the signal, so that slots read the new value.
    field = std::move(value);
    Q_EMIT(m_store.*changed)();
}

void LibraryState::setError(std::optional<QString> error) {
    setAndNotify(m_error, std::move(error), &Store::errorChanged);
}

// The flag drops before the postponed reload starts; otherwise reloadFromDisk() would merely
// postpone it again.
void LibraryState::setSaving(bool saving) {
    setAndNotify(m_saving, saving, &Store::savingChanged);
    if (!saving && m_reloadWanted)
        reloadFromDisk();
}
