/*
 * Checks a script against the limits and stops at the first problem, whose sentence goes back as
 * the error. Checks on the script as a whole come first, then the sections are walked in order.
 */
#include "core/Identifiers.h"
#include "core/ScriptFormat.h"
#include "core/ScriptLimits.h"
#include "core/TextRules.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

namespace ScriptFormat {

namespace {

// The sentence arrives as a variable, so callers mark their literals with QT_TRANSLATE_NOOP for
// the translation tools to find; the context there must match the one used here.
QString sectionMessage(const char* sentence, qsizetype position) {
    return QCoreApplication::translate("ScriptFormat", sentence).arg(position);
}

} // namespace

Result<void> validate(const Recording& recording) {
    if (!TextRules::hasVisibleText(recording.title))
        return failure(QCoreApplication::translate("ScriptFormat", "Enter a script name."));
    if (recording.cues.isEmpty() || recording.cues.size() > ScriptLimits::maxSections)
        return failure(QCoreApplication::translate("ScriptFormat", "Use between 1 and 1,000 sections."));
    if (!hasDistinctIds(recording.cues))
        return failure(
            QCoreApplication::translate("ScriptFormat", "Each section must have a unique identifier."));
    qint64 total = 0;
    for (qsizetype i = 0; i < recording.cues.size(); ++i) {
        const Cue& cue = recording.cues[i];
        if (!TextRules::hasVisibleText(cue.title))
            return failure(
                sectionMessage(QT_TRANSLATE_NOOP("ScriptFormat", "Section %1: enter a title."), i + 1));
        if (cue.seconds < 1 || cue.seconds > ScriptLimits::maxSectionSeconds)
            return failure(
                sectionMessage(QT_TRANSLATE_NOOP("ScriptFormat", "Section %1: use 1–3,600 seconds."), i + 1));
        // The length was just checked to be at most 3,600, so the sum cannot overflow. Twenty-four
        // sections of 3,600 give exactly 86,400 and pass; one more second fails.
        total += cue.seconds;
        if (total > ScriptLimits::maxTotalSeconds)
            return failure(QCoreApplication::translate("ScriptFormat",
                                                       "Keep the total script duration within 24 hours."));
    }
    return {};
}

} // namespace ScriptFormat
