/*
 * Checks that text wraps at word boundaries until it holds an unbroken run of more than 2,000
 * characters, and anywhere from then on: first on plain strings, then on a QPlainTextEdit that
 * changes its wrap mode as its text is replaced and restored.
 */
#include "ui/widgets/TextWrap.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(TextWrap, OnlyAVeryLongRunWithoutABreakWrapsAnywhere) {
    const auto word = QTextOption::WrapAtWordBoundaryOrAnywhere;
    const auto anywhere = QTextOption::WrapAnywhere;
    const struct {
        const char* name;
        QString text;
        // Length of the longest stretch between two break opportunities, counting the space,
        // hyphen or newline that ends it: 5,000 letters and their space make 5,001.
        qsizetype run;
        QTextOption::WrapMode mode;
    } cases[] = {
        {"empty", {}, 0, word},
        {"words", u"Say these words. "_s.repeated(500), 7, word}, // a run takes the space after it
        {"a run of 2,000 letters", QString(2000, u'a'), 2000, word},
        {"a run of 2,001 letters", QString(2001, u'a'), 2001, anywhere},
        {"words around a long run", u"Say this: "_s + QString(5000, u'x') + u" and that."_s, 5001, anywhere},
        // Every ideograph is a break opportunity, and so is every hyphen.
        {"ideographs without spaces", u"\u6C49\u5B57\u6587\u672C"_s.repeated(1500), 1, word},
        {"hyphenated", u"a-"_s.repeated(3000), 2, word},
        {"two lines of 1,500", QString(1500, u'a') + u'\n' + QString(1500, u'b'), 1501, word},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextWrap::longestRun(c.text), c.run) << c.name;
        EXPECT_EQ(TextWrap::modeFor(c.text), c.mode) << c.name;
    }
}

TEST(TextWrap, AFieldFollowsItsTextBackAndForth) {
    QPlainTextEdit field;
    TextWrap::follow(&field);
    field.setPlainText(QString(3000, u'a'));
    EXPECT_EQ(field.wordWrapMode(), QTextOption::WrapAnywhere);
    // Inserting over the selection replaces all 3,000 letters as one undo step, so the single undo
    // below is enough to bring the run back.
    field.selectAll();
    field.insertPlainText(u"Words again."_s);
    EXPECT_EQ(field.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    field.undo(); // the long run comes back
    EXPECT_EQ(field.wordWrapMode(), QTextOption::WrapAnywhere);
}
