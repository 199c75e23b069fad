/*
 * Builds the example recording once for the process and defines when sections and recordings count
 * as equal.
 */
#include "core/Recording.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The plain comparison comes first, so identical texts skip the cost of normalizing. Otherwise é
// as U+00E9 equals e followed by U+0301, since both have the same NFC form.
bool sameText(const QString& a, const QString& b) {
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

Recording makeExample() {
    const struct {
        QString title;
        qint64 seconds;
        QString script;
    } rows[] = {
        {u"Launch"_s, 10, u"Tap the icon; the empty diary appears."_s},
        {u"First entry"_s, 25,
         u"Record one for 12 days ago, with a note. Show that future dates are greyed out."_s},
        {u"Short history"_s, 20, u"The dashboard says the diary hasn\u2019t been in use for 30 days yet."_s},
        {u"More entries"_s, 30, u"Add entries for 4 days ago and 40 days ago."_s},
        {u"Dashboard again"_s, 15, u"30 days is now complete; then the monthly totals."_s},
        {u"Edit"_s, 15, u"Add a note to an entry."_s},
        {u"Delete"_s, 20, u"Swipe, tap the red Delete, confirm; the counts update."_s},
        {u"Quiet appearance"_s, 15, u"Turn it on and off from the \u2022\u2022\u2022 menu."_s},
        {u"Offline"_s, 10, u"Record an entry in Airplane Mode."_s},
        {u"iOS version"_s, 10, u"Settings \u203a General \u203a About."_s},
    };
    // Identifiers are drawn at random on each call, so two calls would give recordings that
    // differ; holding on to one result in example() is what keeps them stable.
    Recording recording{QUuid::createUuid(), u"App Review recording"_s, {}};
    for (const auto& row : rows)
        recording.cues.append(Cue{QUuid::createUuid(), row.title, row.seconds, row.script});
    return recording;
}

} // namespace

const Recording& Recording::example() {
    // A function-local static is initialised exactly once, even under concurrent first use.
    static const Recording value = makeExample();
    return value;
}

bool operator==(const Cue& a, const Cue& b) {
    return a.id == b.id && sameText(a.title, b.title) && a.seconds == b.seconds &&
           sameText(a.script, b.script);
}

// The cue lists compare element by element with the operator above, so the same sections in
// another order make a different recording.
bool operator==(const Recording& a, const Recording& b) {
    return a.id == b.id && sameText(a.title, b.title) && a.cues == b.cues;
}
