#include "core/SpeakingRate.h"

#include "core/SpeechPace.h"

#include <QHash>
#include <algorithm>
#include <optional>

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
    case TakeExit::Retake: // said again: this attempt tells nothing of the pace, the next one does
    case TakeExit::EndOfTake:
        return false;
    }
    return false;
}

// The sections of a take's script by id, and their word counts as they are asked for: takes of one script
// share its sections, and a long script would otherwise be searched and counted once per stay.
class ScriptWords {
public:
    explicit ScriptWords(const QList<Recording>& scripts) : m_scripts(scripts) {}

    // The words of section `sectionId` of script `scriptId` as it is now; nothing when either is gone.
    std::optional<qsizetype> of(const QUuid& scriptId, const QUuid& sectionId) {
        const auto& cues = cuesOf(scriptId);
        const auto cue = cues.constFind(sectionId);
        if (cue == cues.cend())
            return std::nullopt;
        auto words = m_words.constFind(*cue);
        if (words == m_words.cend())
            words = m_words.insert(*cue, SpeechPace::wordCount((*cue)->script));
        return *words;
    }

private:
    const QHash<QUuid, const Cue*>& cuesOf(const QUuid& scriptId) {
        auto known = m_cues.constFind(scriptId);
        if (known != m_cues.cend())
            return *known;
        QHash<QUuid, const Cue*> cues;
        if (const auto script = std::ranges::find(m_scripts, scriptId, &Recording::id);
            script != m_scripts.end())
            for (const Cue& cue : script->cues)
                cues.insert(cue.id, &cue);
        return *m_cues.insert(scriptId, cues);
    }

    const QList<Recording>& m_scripts;
    QHash<QUuid, QHash<QUuid, const Cue*>> m_cues;
    QHash<const Cue*, qsizetype> m_words;
};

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
    ScriptWords words(scripts);
    for (const Take& take : takes.mid(std::max<qsizetype>(0, takes.size() - recentTakes)))
        for (qsizetype i = 0; i < take.entries.size(); ++i) {
            const TakeEntry& stay = take.entries.at(i);
            if (stay.playedSeconds() <= 0 || !completed(take, i))
                continue;
            const auto count = words.of(take.scriptId, take.sections.value(stay.section).id);
            if (count && *count >= fewestWords)
                rates << double(*count) * 60 / stay.playedSeconds();
        }
    if (rates.isEmpty())
        return usual();
    return {median(rates), Source::Takes, int(rates.size())};
}
