#pragma once

#include "core/Recording.h"
#include "ui/editor/EditorDraft.h"
#include "ui/widgets/FilledPanel.h"

#include <optional>

class AccessibilitySettings;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

// One section of the editor's list: title, seconds, how long its text takes to say, remove button and
// script text. A row is reused for whichever section scrolls into view, so it reports edits by section
// index.
class EditorSectionRow : public FilledPanel {
    Q_OBJECT
public:
    explicit EditorSectionRow(const AccessibilitySettings* contrast, QWidget* parent = nullptr);

    // Shows the section at `index`. Another section gets fresh fields; for the same one, fields that already
    // hold its text are left alone, caret and undo history included.
    void bind(qsizetype index, const Cue& cue, const QString& durationText,
              const std::optional<EditorDraft::Estimate>& estimate);
    // "About 0:52 to say", in a warning style when that runs over the section's time; nothing for a
    // section without words.
    void showEstimate(const std::optional<EditorDraft::Estimate>& estimate);
    QLabel* estimateLabel() const { return m_estimate; }
    // Leaves the row without a section, hidden, ready for reuse.
    void unbind();
    // The section shown, or -1.
    qsizetype index() const { return m_index; }

    // The row's fields in keyboard order, for chaining rows.
    QList<QWidget*> fields() const;

Q_SIGNALS:
    void titleEdited(qsizetype index, const QString& title);
    void durationEdited(qsizetype index, const QString& text);
    void scriptEdited(qsizetype index, const QString& script);
    void removeClicked(const QUuid& id);

protected:
    void changeEvent(QEvent* event) override;

private:
    void nameControls(const QString& title);
    void toneEstimate();

    qsizetype m_index = -1;
    QUuid m_id;
    QLineEdit* m_title;
    QLineEdit* m_seconds;
    QLabel* m_estimate;
    QToolButton* m_remove;
    QPlainTextEdit* m_script;
    bool m_over = false;
};
