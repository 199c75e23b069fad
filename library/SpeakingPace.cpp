/*
 * Picks the speaking rate from the one set by hand or from the takes measured against the
 * library's texts, and works it out anew when one of these changes, signalling only a different
 * result.
 */
#include "library/SpeakingPace.h"

#include "core/SpeechPace.h"
#include "library/Store.h"
#include "library/Takes.h"

SpeakingPace::SpeakingPace(const Store& store, const Takes& takes, QObject* parent)
    : QObject(parent), m_store(store), m_takes(takes) {
    // A take joins, or the texts it is measured against change.
    connect(&m_takes, &Takes::historyChanged, this, &SpeakingPace::learn);
    connect(&m_store, &Store::recordingsChanged, this, &SpeakingPace::learn);
    // Takes already in the history count from the start.
    learn();
}

void SpeakingPace::setByHand(std::optional<double> wordsPerMinute) {
    m_byHand = wordsPerMinute;
    learn();
}

double SpeakingPace::secondsToSay(const QString& text) const {
    return SpeechPace::secondsToSay(SpeechPace::wordCount(text), m_rate.wordsPerMinute);
}

void SpeakingPace::learn() {
    // Zero or a negative rate set by hand counts as none.
    const SpeakingRate rate = m_byHand && *m_byHand > 0
                                  ? SpeakingRate::byHand(*m_byHand)
                                  : SpeakingRate::fromTakes(m_takes.history(), m_store.recordings());
    if (rate == m_rate)
        return;
    m_rate = rate;
    Q_EMIT rateChanged();
}
