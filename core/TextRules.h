#pragma once

#include <QString>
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

// The text with each control character (C0, DEL and C1, line breaks among them) replaced by U+FFFD, so
// that a terminal shows it rather than obeying it.
QString withoutControls(QStringView text);

// The text on one line: each run of line breaks becomes one space.
QString onOneLine(QStringView text);

// A title for a file format that has no place for line breaks or control characters: on one line, each
// other control character replaced by U+FFFD, without spaces at either end.
QString printableLine(QStringView text);

} // namespace TextRules
