#pragma once

#include "core/Error.h"
#include "core/Recording.h"
#include "core/ScriptLimits.h"

#include <QHash>
#include <QString>
#include <QUuid>
#include <optional>

// The script being edited in the editor sheet, with the duration texts as typed; no widgets.
class EditorDraft {
public:
    explicit EditorDraft(Recording draft);

    const Recording& recording() const { return m_recording; }
    qsizetype sectionCount() const { return m_recording.cues.size(); }
    const Cue& section(qsizetype index) const { return m_recording.cues.at(index); }

    void setTitle(const QString& title);
    void setSectionTitle(qsizetype index, const QString& title);
    void setSectionScript(qsizetype index, const QString& script);
    // Keeps the text as typed, even empty or half-typed; it becomes a number only in candidate().
    void setDurationText(qsizetype index, const QString& text);
    // What the section's Seconds field shows: the typed text, or the stored seconds.
    QString durationText(qsizetype index) const;

    // The script Save would store, or the first problem that stops it.
    Result<Recording> candidate() const;
    // True when closing would lose something.
    bool changed() const;
    // Takes the current script as the reference for changed().
    void markOriginal() { m_original = m_recording; }

    bool canAddSection() const { return sectionCount() < ScriptLimits::maxSections; }
    // Appends "Section <n+1>", 10 seconds, no script.
    void addSection();
    // Removes every section with this id; the last one may go too.
    void removeSection(const QUuid& id);

    // Replaces the title and sections with those of a pasted table; on failure only the message changes.
    bool importTable(const QString& pasted);
    // The result of the last import, as the user reads it.
    const QString& importMessage() const { return m_importMessage; }

private:
    const QString* typedDuration(const Cue& cue) const;
    std::optional<qint64> durationSeconds(const Cue& cue) const;

    Recording m_recording;
    QHash<QUuid, QString> m_durations;
    QString m_importMessage;
    std::optional<Recording> m_original;
};
