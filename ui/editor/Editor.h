#pragma once

#include "core/Error.h"
#include "core/Recording.h"
#include "ui/editor/EditorDraft.h"
#include "ui/widgets/Sheet.h"

#include <QFuture>
#include <QPointer>
#include <functional>
#include <optional>

class AccessibilitySettings;
class MessageBoxes;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class EditorSectionList;

// The sheet in which one script is written, changed or previewed, and saved only when it passes
// validation. Window-modal; closes only through Save, Cancel or discarding the changes.
class Editor : public Sheet {
    Q_OBJECT
public:
    // Stores a script somewhere and reports how that went.
    using SaveOperation = std::function<QFuture<Result<void>>(const Recording&)>;

    // `messageBoxes` and `contrast` must outlive the sheet; `rate` is the speaking rate each section's
    // estimate uses.
    Editor(Recording draft, SaveOperation onSave, MessageBoxes& messageBoxes,
           const AccessibilitySettings& contrast, const SpeakingRate& rate = SpeakingRate::usual(),
           QWidget* parent = nullptr);

    // The script Save would store, or the first problem that stops it.
    Result<Recording> candidate() const { return m_draft.candidate(); }
    // True when closing would lose something.
    bool changed() const { return m_draft.changed(); }
    bool saving() const { return m_saving; }

public Q_SLOTS:
    // Escape, Cancel and the window's close button: asks before dropping changes, refused while saving.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildBody(const AccessibilitySettings* contrast);
    QWidget* buildImport(const AccessibilitySettings* contrast);
    QLayout* buildFooter(const AccessibilitySettings* contrast);
    void save();
    void finishSave(const Result<void>& outcome);
    void askToDiscard();
    void addSection();
    void fitTimes();
    void importTable();
    void setSaving(bool saving);
    void refresh();

    EditorDraft m_draft;
    SaveOperation m_onSave;
    std::optional<QString> m_saveError;
    bool m_saving = false;
    QPointer<QWidget> m_focusBeforeSave;
    bool m_confirmingDiscard = false;
    MessageBoxes& m_messageBoxes;

    QWidget* m_body = nullptr;
    QLineEdit* m_name = nullptr;
    EditorSectionList* m_list = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_fit = nullptr;
    QPlainTextEdit* m_pasted = nullptr;
    QLabel* m_importMessage = nullptr;
    QWidget* m_problem = nullptr;
    QLabel* m_problemText = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};
