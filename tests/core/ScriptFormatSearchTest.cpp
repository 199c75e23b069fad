/*
 * Puts one wanted character at each position of texts up to 40 characters long and checks that
 * CharacterSearch reports that position, or -1 when the search starts behind it. Texts made of a
 * single other character must give -1 throughout.
 */
#include "core/CharacterSearch.h"
#include "core/TextRules.h"

#include <QString>
#include <gtest/gtest.h>

// The vectorised searches look at blocks of characters; every offset within and after a block must
// give the same answer as looking at one character at a time.
TEST(ScriptFormatSearch, FindsCharactersAtEveryOffset) {
    const char16_t breaks[] = {0x0A, 0x0B, 0x0C, 0x0D, 0x85, 0x2028, 0x2029};
    // Several of these lie directly beside a line break, such as 0x84 and 0x86 around 0x85, to
    // catch a range that is one too wide. 0x8000 and 0xFFFF turn negative if compared as signed
    // 16-bit numbers.
    const char16_t others[] = {0x00, 0x09, 0x0E, 0x20, 0x84, 0x86, 0x2027, 0x202A, 0x8000, 0xFFFF, u'|'};
    for (qsizetype size = 0; size <= 40; ++size) {
        for (char16_t filler : others) {
            const QString plain(size, QChar(filler));
            EXPECT_EQ(CharacterSearch::indexOfLineBreak(plain), -1) << size << " " << int(filler);
            // The bar is itself one of the two characters searched for here.
            if (filler != u'|') {
                EXPECT_EQ(CharacterSearch::indexOfEither(plain, 0, u'|', u'\\'), -1) << size;
            }
        }
        for (qsizetype at = 0; at < size; ++at) {
            for (char16_t lineBreak : breaks) {
                QString text(size, u'x');
                text[at] = QChar(lineBreak);
                EXPECT_EQ(CharacterSearch::indexOfLineBreak(text), at) << size << " " << int(lineBreak);
                // For the last position the start equals the size, which must be accepted and find
                // nothing.
                EXPECT_EQ(CharacterSearch::indexOfLineBreak(text, at + 1), -1);
            }
            QString text(size, QChar(0x2027));
            text[at] = u'\\';
            EXPECT_EQ(CharacterSearch::indexOfEither(text, 0, u'|', u'\\'), at);
            EXPECT_EQ(CharacterSearch::indexOfEither(text, at, u'\\', u'|'), at);
            EXPECT_EQ(CharacterSearch::indexOfEither(text, at + 1, u'|', u'\\'), -1);
        }
    }
}
