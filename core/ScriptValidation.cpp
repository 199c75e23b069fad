#include "core/Identifiers.h"
#include "core/ScriptFormat.h"
#include "core/ScriptLimits.h"
#include "core/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace ScriptFormat {

namespace {

QString sectionMessage(qsizetype position, QStringView sentence) {
    return u"Section "_s + QString::number(position) + sentence;
}

} // namespace

Result<void> validate(const Recording& recording) {
    if (!TextRules::hasVisibleText(recording.title))
        return failure(u"Enter a script name."_s);
    if (recording.cues.isEmpty() || recording.cues.size() > ScriptLimits::maxSections)
        return failure(u"Use between 1 and 1,000 sections."_s);
    if (!hasDistinctIds(recording.cues))
        return failure(u"Each section must have a unique identifier."_s);
    qint64 total = 0;
    for (qsizetype i = 0; i < recording.cues.size(); ++i) {
        const Cue& cue = recording.cues[i];
        if (!TextRules::hasVisibleText(cue.title))
            return failure(sectionMessage(i + 1, u": enter a title."));
        if (cue.seconds < 1 || cue.seconds > ScriptLimits::maxSectionSeconds)
            return failure(sectionMessage(i + 1, u": use 1\u20133,600 seconds."));
        total += cue.seconds;
        if (total > ScriptLimits::maxTotalSeconds)
            return failure(u"Keep the total script duration within 24 hours."_s);
    }
    return {};
}

} // namespace ScriptFormat
