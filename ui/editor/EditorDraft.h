#pragma once

#include "core/Error.h"
#include "core/Recording.h"
#include "core/ScriptLimits.h"
#include "core/SpeakingRate.h"

#include <QHash>
#include <QString>
#include <QUuid>
#include <optional>

// The script being edited in the editor sheet, with the duration texts as typed, and how long each
// section's text takes to say at the user's speaking rate; no widgets.
class EditorDraft {
public:
    // How long a section's text takes to say, and whether that is more than a tenth over its seconds.
    struct Estimate {
        double seconds = 0;
        bool over = false;
    };

    explicit EditorDraft(Recording draft, SpeakingRate rate = SpeakingRate::usual());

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

    const SpeakingRate& rate() const { return m_rate; }
    // The estimate for section `index`; none for a section without words. Seconds that are not a valid
    // number as typed are never exceeded.
    std::optional<Estimate> estimate(qsizetype index) const;
    // Whether any section has words to fit its time to.
    bool canFitTimes() const;
    // Sets each section with words to its estimate rounded up to whole 5 s (1 to 3,600); a section
    // without words keeps its time. A change of the draft, like any edit: Cancel drops it.
    void fitTimesToText();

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
    qsizetype wordsOf(const Cue& cue) const;

    Recording m_recording;
    SpeakingRate m_rate;
    // Each section's words, with the text they were counted in: a keystroke counts only its own section.
    mutable QHash<QUuid, std::pair<QString, qsizetype>> m_words;
    QHash<QUuid, QString> m_durations;
    QString m_importMessage;
    std::optional<Recording> m_original;
};
