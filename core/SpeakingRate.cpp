#include "core/SpeakingRate.h"

#include "core/SpeechPace.h"

#include <algorithm>

namespace {

// Whether the stay `entry` of `take` completed its section.
bool completed(const Take& take, qsizetype entry) {
    const TakeEntry& stay = take.entries.at(entry);
    switch (stay.exit) {
    case TakeExit::AutoAdvance:
    case TakeExit::Next:
        return true; // it reached zero, then moved on by itself or after its hold
    case TakeExit::Jump: {
        const bool toTheNext =
            entry + 1 < take.entries.size() && take.entries.at(entry + 1).section == stay.section + 1;
        const qint64 planned = take.sections.value(stay.section).plannedSeconds;
        return toTheNext && stay.playedSeconds() * 2 >= double(planned);
    }
    case TakeExit::EndOfTake:
        return false;
    }
    return false;
}

const Cue* cueOf(const QList<Recording>& scripts, const QUuid& scriptId, const QUuid& sectionId) {
    const auto script = std::ranges::find(scripts, scriptId, &Recording::id);
    if (script == scripts.end())
        return nullptr;
    const auto cue = std::ranges::find(script->cues, sectionId, &Cue::id);
    return cue == script->cues.end() ? nullptr : &*cue;
}

double median(QList<double> values) {
    std::ranges::sort(values);
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

} // namespace

SpeakingRate SpeakingRate::usual() {
    return {SpeechPace::usualWordsPerMinute, Source::Usual, 0};
}

SpeakingRate SpeakingRate::byHand(double wordsPerMinute) {
    return {wordsPerMinute, Source::ByHand, 0};
}

SpeakingRate SpeakingRate::fromTakes(const QList<Take>& takes, const QList<Recording>& scripts) {
    QList<double> rates;
    for (const Take& take : takes.mid(std::max<qsizetype>(0, takes.size() - recentTakes)))
        for (qsizetype i = 0; i < take.entries.size(); ++i) {
            const TakeEntry& stay = take.entries.at(i);
            const TakeSection section = take.sections.value(stay.section);
            const Cue* cue = cueOf(scripts, take.scriptId, section.id);
            if (!cue || stay.playedSeconds() <= 0 || !completed(take, i))
                continue;
            const qsizetype words = SpeechPace::wordCount(cue->script);
            if (words >= fewestWords)
                rates << double(words) * 60 / stay.playedSeconds();
        }
    if (rates.isEmpty())
        return usual();
    return {median(rates), Source::Takes, int(rates.size())};
}
