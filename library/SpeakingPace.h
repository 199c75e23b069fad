#pragma once

#include "core/SpeakingRate.h"

#include <QObject>
#include <QString>
#include <optional>

class Store;
class Takes;

// The speaking rate in use, kept current: a rate set by hand, else the one learnt from the takes of this
// library, else the usual rate. What the editor's estimates and the settings read.
class SpeakingPace : public QObject {
    Q_OBJECT
public:
    SpeakingPace(const Store& store, const Takes& takes, QObject* parent = nullptr);

    const SpeakingRate& rate() const { return m_rate; }
    // A rate in words a minute set by the user; none to learn it from the takes.
    void setByHand(std::optional<double> wordsPerMinute);
    // Seconds to say `text` at the rate in use.
    double secondsToSay(const QString& text) const;

Q_SIGNALS:
    void rateChanged();

private:
    void learn();

    const Store& m_store;
    const Takes& m_takes;
    std::optional<double> m_byHand;
    SpeakingRate m_rate = SpeakingRate::usual();
};
