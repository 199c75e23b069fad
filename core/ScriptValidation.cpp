/*
 * Checks a script against fixed rules and turns the first one it breaks into a translated message.
 * Both entry points run the same search and differ in the wording they pick: the message alone, or
 * with the script's place in front. The broken rule travels as an enum value that also indexes the
 * message table, so enum and table must keep the same order.
 */
#include "core/ScriptValidation.h"

#include "core/Identifiers.h"
#include "core/ScriptFormat.h"
#include "core/ScriptLimits.h"
#include "core/TextRules.h"

#include <QCoreApplication>
#include <optional>

namespace {

// The first rule a script breaks, with the section that breaks it (counted from 1) where it is a
// section's rule.
struct Problem {
    enum Rule { Name, SectionCount, SectionIds, SectionTitle, SectionSeconds, Total } rule;
    // Stays 0 for rules of the whole script, including Total, although that one is found while
    // walking the sections.
    qsizetype section = 0;
};

// Sections are checked in order, title before seconds, so the earliest faulty section is the one
// reported.
std::optional<Problem> firstProblem(const Recording& recording) {
    if (!TextRules::hasVisibleText(recording.title))
        return Problem{Problem::Name};
    if (recording.cues.isEmpty() || recording.cues.size() > ScriptLimits::maxSections)
        return Problem{Problem::SectionCount};
    if (!hasDistinctIds(recording.cues))
        return Problem{Problem::SectionIds};
    qint64 total = 0;
    for (qsizetype i = 0; i < recording.cues.size(); ++i) {
        const Cue& cue = recording.cues[i];
        if (!TextRules::hasVisibleText(cue.title))
            return Problem{Problem::SectionTitle, i + 1};
        if (cue.seconds < 1 || cue.seconds > ScriptLimits::maxSectionSeconds)
            return Problem{Problem::SectionSeconds, i + 1};
        // Added only after the range check and tested at once, so the sum cannot overflow: 24
        // sections of 3,600 s reach 86,400 and pass, a 25th of any valid length fails.
        total += cue.seconds;
        if (total > ScriptLimits::maxTotalSeconds)
            return Problem{Problem::Total};
    }
    return std::nullopt;
}

// Each rule's message on its own and in a list: the same words, with the script's place in front.
struct Texts {
    const char* alone;
    const char* inList;
};

// In `alone`, %1 is the section; in `inList`, %1 is the script and %2 the section.
constexpr Texts texts[] = {
    {QT_TRANSLATE_NOOP("ScriptFormat", "Enter a script name."),
     QT_TRANSLATE_NOOP("ScriptFormat", "Script %1: enter a script name.")},
    {QT_TRANSLATE_NOOP("ScriptFormat", "Use between 1 and 1,000 sections."),
     QT_TRANSLATE_NOOP("ScriptFormat", "Script %1: use between 1 and 1,000 sections.")},
    {QT_TRANSLATE_NOOP("ScriptFormat", "Each section must have a unique identifier."),
     QT_TRANSLATE_NOOP("ScriptFormat", "Script %1: each section must have a unique identifier.")},
    {QT_TRANSLATE_NOOP("ScriptFormat", "Section %1: enter a title."),
     QT_TRANSLATE_NOOP("ScriptFormat", "Script %1, section %2: enter a title.")},
    {QT_TRANSLATE_NOOP("ScriptFormat", "Section %1: use 1–3,600 seconds."),
     QT_TRANSLATE_NOOP("ScriptFormat", "Script %1, section %2: use 1–3,600 seconds.")},
    {QT_TRANSLATE_NOOP("ScriptFormat", "Keep the total script duration within 24 hours."),
     QT_TRANSLATE_NOOP("ScriptFormat", "Script %1: keep the total script duration within 24 hours.")},
};

bool isSectionRule(Problem::Rule rule) {
    return rule == Problem::SectionTitle || rule == Problem::SectionSeconds;
}

} // namespace

namespace ScriptFormat {

Result<void> validate(const Recording& recording) {
    const std::optional<Problem> problem = firstProblem(recording);
    if (!problem)
        return {};
    QString message = QCoreApplication::translate("ScriptFormat", texts[problem->rule].alone);
    // Only section rules have a marker to fill here; arg() on a text without one logs a warning.
    return failure(isSectionRule(problem->rule) ? message.arg(problem->section) : message);
}

} // namespace ScriptFormat

namespace ScriptValidation {

Result<void> validateInList(const Recording& recording, qsizetype position) {
    const std::optional<Problem> problem = firstProblem(recording);
    if (!problem)
        return {};
    // arg() fills the lowest-numbered marker, so the script must go in first, leaving %2 for the
    // section.
    const QString message =
        QCoreApplication::translate("ScriptFormat", texts[problem->rule].inList).arg(position + 1);
    return failure(isSectionRule(problem->rule) ? message.arg(problem->section) : message);
}

} // namespace ScriptValidation
