#include "core/SpeechPace.h"

#include "core/ScriptLimits.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

namespace {

constexpr int fitStep = 5;
// A character of a script written without spaces, which has a word boundary on each side.
bool unspaced(QChar c) {
    switch (c.script()) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
        return true;
    default:
        return false;
    }
}

// What a stretch between two boundaries is worth in words: none without a letter or digit.
double wordsIn(QStringView piece) {
    qsizetype unspacedCharacters = 0;
    bool spoken = false;
    for (const QChar c : piece) {
        spoken = spoken || c.isLetterOrNumber();
        unspacedCharacters += unspaced(c) ? 1 : 0;
    }
    if (!spoken)
        return 0;
    return unspacedCharacters > 0 ? unspacedCharacters / 2.0 : 1.0;
}

} // namespace

namespace SpeechPace {

qsizetype wordCount(const QString& text) {
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Word, text);
    double words = 0;
    qsizetype start = 0;
    while (boundaries.toNextBoundary() != -1) {
        const qsizetype end = boundaries.position();
        words += wordsIn(QStringView(text).sliced(start, end - start));
        start = end;
    }
    return qsizetype(std::ceil(words));
}

double secondsToSay(qsizetype words, double wordsPerMinute) {
    return wordsPerMinute > 0 ? double(words) * 60 / wordsPerMinute : 0;
}

qint64 fittedSeconds(double estimate) {
    // A hair below a whole step stays on it: 10 s fits as 10, not 15.
    const auto steps = qint64(std::ceil(estimate / fitStep - 1e-9));
    return std::clamp<qint64>(steps * fitStep, 1, ScriptLimits::maxSectionSeconds);
}

} // namespace SpeechPace
