#pragma once

#include <QString>
#include <QtGlobal>

// How long a section's text takes to say, from its words and a speaking rate in words a minute.
namespace SpeechPace {

// The usual speaking rate for a script read aloud, until the user's takes tell theirs.
constexpr double usualWordsPerMinute = 150;

// The words of `text`, between the Unicode word boundaries, so that punctuation, numbers with a decimal
// comma and words joined by hyphens or apostrophes count as a reader says them. Text written without
// spaces (Chinese, Japanese) has a boundary at each character: each such character counts as half a word,
// about as long to say as a word of English at the same rate. Rounded up.
qsizetype wordCount(const QString& text);
// Seconds to say `words` at `wordsPerMinute`; 0 for a rate that is not above 0.
double secondsToSay(qsizetype words, double wordsPerMinute);
// A section's length fitted to `estimate` seconds: rounded up to whole 5 s, within 1 to 3,600 s.
qint64 fittedSeconds(double estimate);

} // namespace SpeechPace
