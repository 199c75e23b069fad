#pragma once

#include "core/Error.h"
#include "core/Recording.h"
#include "library/LibraryStorage.h"
#include "library/LibraryWatcher.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class Store;
class UndoManager;

// The library as the user sees it: the scripts, the selection, the load, save and recovery state, and
// the editing operations. The file is written first; the list and the selection change only after the
// write has succeeded. Each property's change is announced by the Store's signal for it. Every change the
// user makes to the list or the selection ends with the Store's reset(); a version written outside rewinds
// playback only when the selected script changed. A QObject so that the continuations and undo actions it
// leaves behind end with it.
class LibraryState : public QObject {
    Q_OBJECT

public:
    LibraryState(Store& store, const QString& path);

    const QList<Recording>& recordings() const { return m_recordings; }
    std::optional<QUuid> selected() const { return m_selected; }
    bool loading() const { return m_loading; }
    bool saving() const { return m_saving; }
    bool needsRecovery() const { return m_needsRecovery; }
    bool canEdit() const { return !m_loading && !m_saving && !m_needsRecovery; }
    std::optional<QString> error() const { return m_error; }
    std::optional<QString> notice() const { return m_notice; }
    void clearError();
    const Recording* recording() const;

    QFuture<void> load();
    QFuture<void> recover();
    void choose(const QUuid& id);
    QFuture<Result<void>> upsert(const Recording& recording);
    QFuture<void> deleteScript(UndoManager* undoManager);

private:
    using Change = LibraryStorage::Change;
    // The one write path after loading: makes `change` to the file, then shows the library as written
    // with the change's script selected (the first script after a deletion). `done` learns the outcome
    // before saving ends.
    QFuture<Result<void>> commit(Change change, std::function<void(const Result<void>&)> done = {});
    void show(QList<Recording> list, std::optional<QUuid> selection);
    void registerRestore(const Recording& recording, qsizetype position, UndoManager* undoManager);
    // Reads a version written outside, now or once nothing is pending.
    void reloadFromDisk();
    // Shows a version written outside, rewinding playback only when the selected script changed.
    void adopt(QList<Recording> list);
    void enterRecovery(const Error& reason);
    void restore(const Recording& recording, qsizetype position, UndoManager* undoManager);
    // The first position of the script `id`; -1 when there is none.
    qsizetype positionOf(const QUuid& id) const;

    template <typename T>
    void setAndNotify(T& field, T value, void (Store::*changed)());
    void setError(std::optional<QString> error);
    void setSaving(bool saving);

    Store& m_store;
    LibraryStorage m_storage;
    LibraryWatcher m_watcher;
    QList<Recording> m_recordings;
    std::optional<QUuid> m_selected;
    bool m_loading = true;
    bool m_saving = false;
    bool m_needsRecovery = false;
    std::optional<QString> m_error;
    std::optional<QString> m_notice;
    bool m_loadStarted = false;
    bool m_reloadWanted = false; // the file changed outside while something was pending
};
