/*
 * Holds the recording being edited and, beside it, the Seconds texts exactly as typed. A typed
 * text outranks the stored seconds wherever a time is needed, until fitting or an import drops it.
 * candidate() merges the two into a copy and validates that, while changed() compares the draft
 * with the reference taken by markOriginal(). Typed texts and word counts are keyed by section id,
 * so they follow a section when its index shifts.
 */
#include "ui/editor/EditorDraft.h"

#include "core/ScriptFormat.h"
#include "core/ScriptLimits.h"
#include "core/SpeechPace.h"

#include <QCoreApplication>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qint64 newSectionSeconds = 10;
// An estimate more than this share over the section's seconds is shown as a warning.
constexpr double overShare = 1.1;

// Compares with '0' to '9' because QChar::isDigit() would also accept the digits of other scripts.
// The empty check is needed since all_of() is true for an empty text.
bool isAsciiDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits only: toLongLong alone would take a sign, spaces or an exponent.
std::optional<qint64> wholeSeconds(const QString& text) {
    if (!isAsciiDigits(text))
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // A number too long for qint64 clears `ok`. "007" passes as 7, while "0" and "3601" are
    // refused.
    if (!ok || value < 1 || value > ScriptLimits::maxSectionSeconds)
        return std::nullopt;
    return value;
}

} // namespace

EditorDraft::EditorDraft(Recording draft, SpeakingRate rate) : m_recording(std::move(draft)), m_rate(rate) {}

void EditorDraft::setTitle(const QString& title) {
    m_recording.title = title;
}

// The index must be that of an existing section; this holds for all the calls that take one.
void EditorDraft::setSectionTitle(qsizetype index, const QString& title) {
    m_recording.cues[index].title = title;
}

// The cached word count needs no reset here: wordsOf() notices that the text differs.
void EditorDraft::setSectionScript(qsizetype index, const QString& script) {
    m_recording.cues[index].script = script;
}

void EditorDraft::setDurationText(qsizetype index, const QString& text) {
    m_durations.insert(m_recording.cues.at(index).id, text);
}

QString EditorDraft::durationText(qsizetype index) const {
    const Cue& cue = m_recording.cues.at(index);
    const QString* typed = typedDuration(cue);
    return typed ? *typed : QString::number(cue.seconds);
}

// Null means nothing was typed, which is not the same as a typed empty text. The pointer goes into
// m_durations and must not be kept across a change to it.
const QString* EditorDraft::typedDuration(const Cue& cue) const {
    const auto typed = m_durations.constFind(cue.id);
    return typed != m_durations.cend() ? &*typed : nullptr;
}

// The stored seconds stand for their own decimal text, which passes exactly when they are in range.
std::optional<qint64> EditorDraft::durationSeconds(const Cue& cue) const {
    // A typed text decides alone. An emptied field gives no number rather than falling back to the
    // stored seconds.
    if (const QString* typed = typedDuration(cue))
        return wholeSeconds(*typed);
    if (cue.seconds < 1 || cue.seconds > ScriptLimits::maxSectionSeconds)
        return std::nullopt;
    return cue.seconds;
}

qsizetype EditorDraft::wordsOf(const Cue& cue) const {
    auto counted = m_words.find(cue.id);
    // A count is good only for the very text it was made from; otherwise the insert replaces the
    // entry.
    if (counted == m_words.end() || counted->first != cue.script)
        counted = m_words.insert(cue.id, {cue.script, SpeechPace::wordCount(cue.script)});
    return counted->second;
}

std::optional<EditorDraft::Estimate> EditorDraft::estimate(qsizetype index) const {
    const Cue& cue = m_recording.cues.at(index);
    const qsizetype words = wordsOf(cue);
    if (words == 0)
        return std::nullopt;
    const double seconds = SpeechPace::secondsToSay(words, m_rate.wordsPerMinute);
    const std::optional<qint64> planned = durationSeconds(cue);
    // With 10 seconds planned the limit is 11: a text of 10.8 seconds is within it, one of 11.5 is
    // over.
    return Estimate{seconds, planned && seconds > double(*planned) * overShare};
}

// Tests the same condition as estimate(), so the answer is true exactly when fitTimesToText()
// would find a section to set.
bool EditorDraft::canFitTimes() const {
    return std::any_of(m_recording.cues.cbegin(), m_recording.cues.cend(),
                       [this](const Cue& cue) { return wordsOf(cue) > 0; });
}

void EditorDraft::fitTimesToText() {
    for (qsizetype i = 0; i < sectionCount(); ++i)
        if (const std::optional<Estimate> said = estimate(i)) {
            // The typed text has to go, or it would still outrank the fitted seconds. A text that
            // takes 12.3 seconds to say gets 15.
            m_durations.remove(m_recording.cues.at(i).id);
            m_recording.cues[i].seconds = SpeechPace::fittedSeconds(said->seconds);
        }
}

// Works on a copy, so the draft keeps its half-typed texts whether or not this succeeds. The first
// bad time in section order is reported, counted from 1.
Result<Recording> EditorDraft::candidate() const {
    Recording copy = m_recording;
    for (qsizetype i = 0; i < copy.cues.size(); ++i) {
        const std::optional<qint64> seconds = durationSeconds(copy.cues.at(i));
        if (!seconds)
            return failure(QCoreApplication::translate(
                               "EditorDraft", "Section %1: enter a whole number from 1 to 3,600 seconds.")
                               .arg(i + 1));
        // Only touch the section when the number differs, so an unedited copy stays shared.
        if (*seconds != copy.cues.at(i).seconds)
            copy.cues[i].seconds = *seconds;
    }
    // Comes after the merge, so that the script is judged with the times it would be stored with.
    if (Result<void> valid = ScriptFormat::validate(copy); !valid)
        return std::unexpected(valid.error());
    return copy;
}

bool EditorDraft::changed() const {
    if (!m_original)
        return false;
    if (!(m_recording == *m_original))
        return true;
    // Compares texts, not numbers: with 10 stored, "010" or an empty field counts as a change, and
    // typing "10" again does not.
    return std::any_of(m_recording.cues.cbegin(), m_recording.cues.cend(), [this](const Cue& cue) {
        const QString* typed = typedDuration(cue);
        return typed && *typed != QString::number(cue.seconds);
    });
}

void EditorDraft::addSection() {
    // Numbered by count, so a title may occur twice: remove the first of three sections and the
    // next one added is "Section 3" again. The id is what tells them apart.
    const QString title = QCoreApplication::translate("EditorDraft", "Section %1").arg(sectionCount() + 1);
    m_recording.cues.append(Cue{QUuid::createUuid(), title, newSectionSeconds, QString()});
}

void EditorDraft::removeSection(const QUuid& id) {
    m_recording.cues.removeIf([&id](const Cue& cue) { return cue.id == id; });
}

bool EditorDraft::importTable(const QString& pasted) {
    Result<Recording> imported = ScriptFormat::parse(pasted, m_recording.title);
    if (!imported) {
        m_importMessage = imported.error().message;
        return false;
    }
    // Reached only after a successful parse. Just the title and the sections are taken over; the
    // rest of m_recording stays.
    m_recording.title = imported->title;
    m_recording.cues = std::move(imported->cues);
    // The typed times belonged to the sections just replaced.
    m_durations.clear();
    m_importMessage = QCoreApplication::translate("EditorDraft", "Imported %n sections.", nullptr,
                                                  int(m_recording.cues.size()));
    return true;
}
