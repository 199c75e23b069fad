/*
 * Sorts characters into spaces and line breaks, and builds the trimming, the visibility check and
 * the one-line forms on those two tests. Trimming returns views into the caller's text, valid only
 * as long as that text; the replacing functions return new strings.
 */
#include "core/TextRules.h"

namespace TextRules {

bool isSpace(QChar c) {
    if (c == u' ' || c == u'\t')
        return true;
    // Below 0x80 only space and tab count, so the category lookup is left to characters such as
    // U+00A0.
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

QString withoutControls(QStringView text) {
    QString shown = text.toString();
    for (QChar& c : shown)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    return shown;
}

QString onOneLine(QStringView text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            line += text[i];
            continue;
        }
        // A run gives a single space, so "a\r\nb" becomes "a b".
        line += u' ';
        while (i + 1 < text.size() && isLineBreak(text[i + 1]))
            ++i;
    }
    return line;
}

QString printableLine(QStringView text) {
    // Line breaks must go first: withoutControls would turn a line feed into U+FFFD instead of a
    // space.
    return withoutControls(onOneLine(text)).trimmed();
}

} // namespace TextRules
