#pragma once

#include "core/Recording.h"
#include "core/Take.h"

#include <QList>

// The speaking rate the estimates use, and where it comes from: the usual rate, the user's own takes, or
// a rate the user set by hand.
struct SpeakingRate {
    enum class Source { Usual, Takes, ByHand };

    double wordsPerMinute = 0;
    Source source = Source::Usual;
    // The sections of takes the rate was learnt from.
    int sections = 0;

    // How many of the newest takes the rate is learnt from.
    static constexpr int recentTakes = 10;
    // A section with fewer words says little about a speaking rate (a silent demonstration, a title).
    static constexpr qsizetype fewestWords = 10;

    static SpeakingRate usual();
    static SpeakingRate byHand(double wordsPerMinute);
    // The median rate of the sections completed in the newest `recentTakes` of `takes` (oldest first):
    // a section counts when it ran to its end, or was left for the next one after at least half its
    // planned time. Its words are those its script in `scripts` holds now; sections whose script or
    // section is gone, or with fewer than `fewestWords`, do not count. The usual rate when none does.
    static SpeakingRate fromTakes(const QList<Take>& takes, const QList<Recording>& scripts);

    bool operator==(const SpeakingRate&) const = default;
};
