/*
 * Covers reading a script from pasted text that holds a Markdown table. The reader looks for a
 * header row, takes the title from a heading above it or from the fallback, then checks the rows
 * in turn and stops at the first defect, giving its line number. Only a scan without defects goes
 * on to validation of the whole script, whose messages name no line. The table cases compare the
 * text that describe() makes of the outcome, so successes and failures have the same form.
 */
#include "tests/core/ScriptFormatTestSupport.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Case {
    const char* name;
    QString text;
    // For a success, a title line and then one line per section with its title, seconds and
    // script; for a failure, the message alone.
    std::string expected; // describe() of the outcome
};

// The fallback title is the same for every case, so the word Fallback in a result shows that no
// heading was taken.
void expectOutcomes(const std::vector<Case>& cases) {
    for (const Case& c : cases)
        EXPECT_EQ(describe(ScriptFormat::parse(c.text, u"Fallback"_s)), c.expected) << c.name;
}

const std::string noSections =
    "No script sections found. Use a Markdown table with Section, Time, and Script (or "
    "What to show) columns. See Script format & prompt for an example.";
const std::string badRange = ": Use a positive time range such as 0:00\u20130:10.";

std::string lineMessage(int line, const std::string& sentence) {
    return "Line " + std::to_string(line) + sentence;
}

} // namespace

TEST(ScriptFormatParse, FindsTheTableAmongOtherText) {
    // After the header, a line with a pipe is a row and a line without one is skipped, so a blank
    // line doesn't end the table. That is why a second table's header is checked as a row: it has
    // three cells and a title, and fails because Time is no range.
    expectOutcomes({
        {"no separator row", u"| Section | Time | Script |\n| A | 0:00\u20130:10 | x |"_s,
         "Title: Fallback\nA | 10 | x\n"},
        {"separator rows anywhere after the header, with alignment colons",
         u"| Section | Time | Script |\n|:---|:--:|---:|\n| A | 0:00\u20130:10 | x |\n| -- | --- | ---- |\n"
         u"| B | 0:10\u20130:30 | y |"_s,
         "Title: Fallback\nA | 10 | x\nB | 20 | y\n"},
        {"prose, blank lines and a trailing paragraph",
         u"Intro text.\n\n"_s + table(u"| A | 0:00\u20130:10 | x |\n\nMore prose after the table.\n"_s),
         "Title: Fallback\nA | 10 | x\n"},
        {"pipe rows before the header are ignored",
         u"| Name | Value |\n| a | b |\n"_s + table(u"| A | 0:00\u20130:10 | x |"_s),
         "Title: Fallback\nA | 10 | x\n"},
        {"outer pipes are optional", u"Section | Time | Script\n--- | --- | ---\nA | 0:00\u20130:10 | x"_s,
         "Title: Fallback\nA | 10 | x\n"},
        {"five columns in any order and any case",
         u"| # | Time | SECTION | Script | Notes |\n| 1 | 0:00\u20130:10 | A | x | ignored |"_s,
         "Title: Fallback\nA | 10 | x\n"},
        {"What to show instead of Script", u"| Section | Time | What to show |\n| A | 0:00\u20130:10 | x |"_s,
         "Title: Fallback\nA | 10 | x\n"},
        {"Script wins over What to show",
         u"| What to show | Section | Time | Script |\n| shown | A | 0:00\u20130:10 | said |"_s,
         "Title: Fallback\nA | 10 | said\n"},
        {"an empty third cell is an empty script", table(u"| A | 0:00\u20130:10 |  |"_s),
         "Title: Fallback\nA | 10 | \n"},
        {"cells are trimmed of tabs and Unicode spaces",
         table(u"|\u00a0A\t| \u30000:00\u20130:10 |  x\u2003|"_s), "Title: Fallback\nA | 10 | x\n"},
        {"header words must be whole cells", u"| Sections | Time | Script |\n| A | 0:00\u20130:10 | x |"_s,
         noSections},
        {"empty text", u""_s, noSections},
        {"header without rows", table(u""_s), noSections},
        {"a prose line with a pipe after the header is a row",
         table(u"| A | 0:00\u20130:10 | x |\nThis | is prose\n"_s),
         lineMessage(4, ": Expected 3 columns. Escape a pipe inside text as \\|.")},
        {"a second table is read as rows of the first",
         table(u"| A | 0:00\u20130:10 | x |\n\n"_s) + table(u"| B | 0:00\u20130:10 | y |"_s),
         lineMessage(5, badRange)},
    });
}

TEST(ScriptFormatParse, TakesTheLastTitleHeadingBeforeTheHeader) {
    // The closing line feed puts a heading appended after the rows on a line of its own.
    const QString rows = table(u"| A | 0:00\u20130:10 | x |\n"_s);
    expectOutcomes({
        {"one heading", u"# Demo take\n"_s + rows, "Title: Demo take\nA | 10 | x\n"},
        {"the second of two headings", u"# First\nText\n#   Second  \n"_s + rows,
         "Title: Second\nA | 10 | x\n"},
        {"a heading after the header row", u"# Before\n"_s + rows + u"# After\n"_s,
         "Title: Before\nA | 10 | x\n"},
        {"a heading may hold a pipe", u"# A | B\n"_s + rows, "Title: A | B\nA | 10 | x\n"},
        {"indented heading", u" \t# Indented\n"_s + rows, "Title: Indented\nA | 10 | x\n"},
        {"deeper headings are not titles", u"## Chapter\n### Part\n"_s + rows,
         "Title: Fallback\nA | 10 | x\n"},
        {"a hash sign directly followed by text", u"#Tag\n"_s + rows, "Title: Fallback\nA | 10 | x\n"},
        {"a heading of only spaces leaves the fallback", u"# \u00a0\n"_s + rows,
         "Title: Fallback\nA | 10 | x\n"},
    });
}

TEST(ScriptFormatParse, DecodesCells) {
    // The results depend on the order of decoding: trimming, then breaks, then entities. Trimming
    // first keeps an edge space that was written as a reference, and handling breaks before
    // entities keeps an encoded break tag as literal text. Entities are decoded once, so an
    // encoded ampersand followed by lt; doesn't go on to become a less-than sign. A backslash
    // escapes only a pipe or another backslash, so e\nf keeps both characters.
    expectOutcomes({
        {"escaped pipe and backslashes", table(u"| A\\|B | 0:00\u20130:10 | a\\|b c\\\\d e\\nf g\\ |"_s),
         "Title: Fallback\nA|B | 10 | a|b c\\d e\\nf g\\\n"},
        {"three break forms in scripts, not in titles",
         table(u"| A<br>B | 0:00\u20130:10 | one<br>two<br/>three<br />four<BR>five |"_s),
         "Title: Fallback\nA<br>B | 10 | one\ntwo\nthree\nfour<BR>five\n"},
        {"entities once each, in order",
         table(u"| &lt;b&gt; &amp;lt; &#9;x&#32; | 0:00\u20130:10 | &amp;lt; &lt;br&gt; &#32;&amp;#32; |"_s),
         "Title: Fallback\n<b> &lt; \tx  | 10 | &lt; <br>  &#32;\n"},
        {"a script that begins with a space reference keeps it", table(u"| A | 0:00\u20130:10 | &#32;x |"_s),
         "Title: Fallback\nA | 10 |  x\n"},
        {"entities are case-sensitive", table(u"| A | 0:00\u20130:10 | &LT; &Amp; |"_s),
         "Title: Fallback\nA | 10 | &LT; &Amp;\n"},
    });
}

TEST(ScriptFormatParse, ReadsTimeRanges) {
    const auto one = [](const QString& range) -> QString { return table(u"| A | "_s + range + u" | x |"_s); };
    const std::string ten = "Title: Fallback\nA | 10 | x\n";
    expectOutcomes({
        {"en dash", one(u"0:00\u20130:10"_s), ten},
        {"hyphen with spaces", one(u"0:00 - 0:10"_s), ten},
        {"em dash", one(u"0:00\u20140:10"_s), ten},
        {"leading zeros in minutes", one(u"0000:00\u2013000:10"_s), ten},
        {"sixty minutes", one(u"0:00\u201360:00"_s), "Title: Fallback\nA | 3600 | x\n"},
        {"one-digit seconds", one(u"0:00\u20130:5"_s), lineMessage(3, badRange)},
        {"seconds of sixty", one(u"0:00\u20130:60"_s), lineMessage(3, badRange)},
        {"five-digit minutes", one(u"0:00\u201310000:00"_s), lineMessage(3, badRange)},
        {"empty range", one(u"0:00\u20130:00"_s), lineMessage(3, badRange)},
        {"backward range", one(u"0:10\u20130:05"_s), lineMessage(3, badRange)},
        {"three pieces", one(u"0:00\u20130:05\u20130:10"_s), lineMessage(3, badRange)},
        {"no dash", one(u"0:10"_s), lineMessage(3, badRange)},
        {"hours", one(u"0:00:00\u20130:00:10"_s), lineMessage(3, badRange)},
        {"digits that are not ASCII", one(u"0:00\u2013\uff10:10"_s), lineMessage(3, badRange)},
        {"the word Time", one(u"Time"_s), lineMessage(3, badRange)},
    });
}

TEST(ScriptFormatParse, ChecksRowsInOrder) {
    // A row is checked for its cell count, its title, its time and then its start against the
    // previous end; cases with two defects fix that order. A section of 0:00 to 61:05 is too long
    // at 3665 seconds, but that limit belongs to validation, so the gap in the next row is
    // reported first. A space reference is not empty before decoding, so it passes the row check
    // and is refused later.
    expectOutcomes({
        {"too few cells names the header's count", table(u"| A | 0:00\u20130:10 |"_s),
         lineMessage(3, ": Expected 3 columns. Escape a pipe inside text as \\|.")},
        {"too many cells", u"| Section | Time | Script | Notes |\n| A | 0:00\u20130:10 | x |"_s,
         lineMessage(2, ": Expected 4 columns. Escape a pipe inside text as \\|.")},
        {"an unescaped pipe in the script", table(u"| A | 0:00\u20130:10 | x | y |"_s),
         lineMessage(3, ": Expected 3 columns. Escape a pipe inside text as \\|.")},
        {"cell count before the title", table(u"|  | 0:00\u20130:10 |"_s),
         lineMessage(3, ": Expected 3 columns. Escape a pipe inside text as \\|.")},
        {"empty section title", table(u"|  | bad | x |"_s),
         lineMessage(3, ": Section title must not be empty.")},
        {"title before time", table(u"| A | bad | x |"_s), lineMessage(3, badRange)},
        {"first row must start at 0:00", table(u"| A | 0:05\u20130:10 | x |"_s),
         lineMessage(3, ": Sections must be continuous; this section should start at 0:00.")},
        {"overlap", table(u"| A | 0:00\u20130:35 | x |\n| B | 0:30\u20130:40 | y |"_s),
         lineMessage(4, ": Sections must be continuous; this section should start at 0:35.")},
        {"gap, and a row defect wins over validation",
         table(u"| A | 0:00\u201361:05 | x |\n| B | 61:10\u201361:20 | y |"_s),
         lineMessage(4, ": Sections must be continuous; this section should start at 61:05.")},
        {"a title of a space reference is refused by validation", table(u"| &#32; | 0:00\u20130:10 | x |"_s),
         "Section 1: enter a title."},
        {"61 minutes is refused by validation", table(u"| A | 0:00\u201361:00 | x |"_s),
         "Section 1: use 1\u20133,600 seconds."},
    });
}

TEST(ScriptFormatParse, CountsCrLfAsOneLineEnd) {
    const auto bad = [](QStringView end) -> QString {
        return u"# T"_s + end + end + u"| Section | Time | Script |"_s + end +
               u"| A | 0:05\u20130:10 | x |"_s;
    };
    const std::string atLine4 =
        lineMessage(4, ": Sections must be continuous; this section should start at 0:00.");
    expectOutcomes({
        {"LF", bad(u"\n"), atLine4},
        {"CR LF", bad(u"\r\n"), atLine4},
        {"CR", bad(u"\r"), atLine4},
        {"line separator", bad(u"\u2028"), atLine4},
        {"LF CR is two line ends", u"# T\n\r| Section | Time | Script |\n\r| A | 0:05\u20130:10 | x |"_s,
         lineMessage(5, ": Sections must be continuous; this section should start at 0:00.")},
        {"CR LF rows parse",
         u"# T\r\n\r\n"_s + table(u"| A | 0:00\u20130:10 | x |\r\n| B | 0:10\u20130:20 | y |\r\n"_s),
         "Title: T\nA | 10 | x\nB | 10 | y\n"},
        {"a byte-order mark in pasted text stays before the heading",
         u"\ufeff# T\n"_s + table(u"| A | 0:00\u20130:10 | x |"_s), "Title: Fallback\nA | 10 | x\n"},
    });
}

TEST(ScriptFormatParse, ValidatesTheWholeScriptAfterTheScan) {
    // Well past the section limit, so that rows the reader checks but does not keep are covered too.
    QString rows;
    for (int i = 0; i < 2000; ++i)
        rows += u"| S | %1:00\u2013%2:00 | x |\n"_s.arg(i).arg(i + 1);
    // No row is defective here, so validation decides. It looks at the name before the number of
    // sections, as the blank name in the next check shows.
    EXPECT_EQ(describe(ScriptFormat::parse(table(rows), u"F"_s)), "Use between 1 and 1,000 sections.");
    EXPECT_EQ(describe(ScriptFormat::parse(table(rows), u" "_s)), "Enter a script name.");
    // A defect in a late row wins over the section limit, so the scan has to go on checking rows
    // and carrying the end time beyond the 1,000th.
    EXPECT_EQ(describe(ScriptFormat::parse(table(rows + u"| S | bad | x |"_s), u"F"_s)),
              lineMessage(2003, badRange));
    EXPECT_EQ(describe(ScriptFormat::parse(table(rows + u"|  | 0:00\u20130:01 | x |"_s), u"F"_s)),
              lineMessage(2003, ": Section title must not be empty."));
    EXPECT_EQ(describe(ScriptFormat::parse(table(rows + u"| S | 0:00\u20130:01 | x |"_s), u"F"_s)),
              lineMessage(2003, ": Sections must be continuous; this section should start at 2000:00."));
}

TEST(ScriptFormatParse, GivesFreshRandomIdentifiers) {
    const QString text = table(u"| A | 0:00\u20130:10 | x |\n| B | 0:10\u20130:20 | y |"_s);
    const auto first = ScriptFormat::parse(text, u"F"_s);
    const auto second = ScriptFormat::parse(text, u"F"_s);
    ASSERT_TRUE(first && second);
    // A set drops duplicates, so equal sizes mean that all these ids differ, within one parse and
    // between two parses of the same text.
    const QList<QUuid> ids = {first->id, first->cues[0].id, first->cues[1].id, second->id,
                              second->cues[0].id};
    EXPECT_EQ(QSet<QUuid>(ids.begin(), ids.end()).size(), ids.size());
    for (const QUuid& id : ids) {
        EXPECT_EQ(id.version(), QUuid::Random);
        EXPECT_EQ(id.variant(), QUuid::DCE);
    }
}

TEST(ScriptFormatCells, SplitsARow) {
    // One unescaped pipe at each end is dropped, which explains the short rows: | leaves no cell,
    // while || and empty text leave one empty cell. Escapes are read from left to right, so in a
    // \| the last pipe is text, but in a \\| the backslashes pair up and the pipe closes the cell.
    // A backslash before another character or at the very end stays.
    const struct {
        QString row;
        QStringList cells;
    } cases[] = {
        {u"| a | b |"_s, {u"a"_s, u"b"_s}},
        {u"a | b"_s, {u"a"_s, u"b"_s}},
        {u"| a | b"_s, {u"a"_s, u"b"_s}},
        {u"a | b |"_s, {u"a"_s, u"b"_s}},
        {u"  | a |  "_s, {u"a"_s}},
        {u"| a |  |"_s, {u"a"_s, u""_s}},
        {u"|"_s, {}},
        {u"||"_s, {u""_s}},
        {u""_s, {u""_s}},
        {u"plain text"_s, {u"plain text"_s}},
        {u"a \\| b"_s, {u"a | b"_s}},
        {u"| a \\|"_s, {u"a |"_s}},
        {u"| a \\\\|"_s, {u"a \\"_s}},
        {u"\\\\\\|\\x\\"_s, {u"\\|\\x\\"_s}},
        {u"|\u00a0a\t|\u3000 b \u2003|"_s, {u"a"_s, u"b"_s}},
        {u"| \\|  x  \\| |"_s, {u"|  x  |"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptFormat::cells(c.row), c.cells) << c.row.toStdString();
}
