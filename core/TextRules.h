#pragma once

#include <QStringView>

// The character classes that script texts are trimmed and checked by.
namespace TextRules {

// Tab and the Unicode space separators (category Zs).
bool isSpace(QChar c);

// U+000A to U+000D, U+0085, U+2028 and U+2029.
bool isLineBreak(QChar c);

// The text without space characters at either end.
QStringView trimSpaces(QStringView text);

// The text without space or line-break characters at either end.
QStringView trimSpacesAndBreaks(QStringView text);

// True when the text holds a character that is neither a space nor a line break.
bool hasVisibleText(QStringView text);

} // namespace TextRules
