/*
 * Classifies single characters as spaces or line breaks and builds on that to trim or test a text.
 * The trimming functions share one template and return views into the caller's characters, so
 * nothing is copied.
 */
#include "core/TextRules.h"

namespace TextRules {

bool isSpace(QChar c) {
    if (c == u' ' || c == u'\t')
        return true;
    // The first test has taken U+0020, the one ASCII space separator, so other ASCII skips the
    // category lookup.
    return c.unicode() >= 0x80 && c.category() == QChar::Separator_Space;
}

bool isLineBreak(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

namespace {

template <typename Predicate>
QStringView trimWhere(QStringView text, Predicate drop) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text[begin]))
        ++begin;
    // For a text of dropped characters alone, begin has already reached end and the result is
    // empty.
    while (end > begin && drop(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool isSpaceOrBreak(QChar c) {
    return isSpace(c) || isLineBreak(c);
}

} // namespace

QStringView trimSpaces(QStringView text) {
    return trimWhere(text, isSpace);
}

QStringView trimSpacesAndBreaks(QStringView text) {
    return trimWhere(text, isSpaceOrBreak);
}

bool hasVisibleText(QStringView text) {
    for (QChar c : text)
        if (!isSpaceOrBreak(c))
            return true;
    return false;
}

} // namespace TextRules
