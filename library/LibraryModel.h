#pragma once

#include "core/Error.h"
#include "core/Recording.h"
#include "library/LibraryStorage.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class UndoManager;

// The library as the user sees it: the scripts, the selection, the load, save and recovery state, and
// the editing operations. The file is written first; the list and the selection change only after the
// write has succeeded. Each property signals its own changes.
class LibraryModel : public QObject {
    Q_OBJECT

public:
    // `rewind` is called after every change of the list or of the selection.
    LibraryModel(const QString& path, std::function<void()> rewind, QObject* parent = nullptr);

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

    // See LibraryStorage::setLockHeld().
    void setLockHeld(bool held) { m_storage.setLockHeld(held); }
    QFuture<void> load();
    QFuture<void> recover();
    void choose(const QUuid& id);
    QFuture<Result<void>> upsert(const Recording& recording);
    QFuture<void> deleteScript(UndoManager* undoManager);

Q_SIGNALS:
    void recordingsChanged();
    void selectedChanged();
    void loadingChanged();
    void savingChanged();
    void needsRecoveryChanged();
    void errorChanged();
    void noticeChanged();

private:
    // The one write path after loading: writes `list`, then shows it with `selection`.
    QFuture<Result<void>> commit(QList<Recording> list, std::optional<QUuid> selection);
    void show(QList<Recording> list, std::optional<QUuid> selection);
    void registerRestore(const Recording& recording, qsizetype position, UndoManager* undoManager);
    void restore(const Recording& recording, qsizetype position, UndoManager* undoManager);
    // The first position of the script `id`; -1 when there is none.
    qsizetype positionOf(const QUuid& id) const;

    template <typename T>
    void update(T& field, T value, void (LibraryModel::*changed)());
    void setError(std::optional<QString> error);
    void setSaving(bool saving);

    LibraryStorage m_storage;
    std::function<void()> m_rewind;
    QList<Recording> m_recordings;
    std::optional<QUuid> m_selected;
    bool m_loading = true;
    bool m_saving = false;
    bool m_needsRecovery = false;
    std::optional<QString> m_error;
    std::optional<QString> m_notice;
    bool m_loadStarted = false;
};
