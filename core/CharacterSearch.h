#pragma once

#include <QStringView>

// Vectorised searches for the characters the Markdown reader acts on: a script text can be
// thousands of characters long, and reading a file should cost little more than decoding it.
namespace CharacterSearch {

// The position of the first `a` or `b` at or after `from`, or -1.
qsizetype indexOfEither(QStringView text, qsizetype from, char16_t a, char16_t b);

// The position of the first line-break character (TextRules::isLineBreak) at or after `from`, or -1.
qsizetype indexOfLineBreak(QStringView text, qsizetype from = 0);

} // namespace CharacterSearch
