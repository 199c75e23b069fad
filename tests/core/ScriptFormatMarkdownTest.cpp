/*
 * Covers writing a script as a Markdown table, and the two fixed texts, the example and the
 * prompt. Sections hold durations only, so the writer adds them up into start and end times, and
 * the tests expect running ranges. Cell text is encoded so that a row stays on one line and pipes,
 * tags and ASCII spaces at the edges are not mistaken for table syntax. A script that fails
 * validation gives the validation message instead of a table.
 */
#include "tests/core/ScriptFormatTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

Recording script(const QString& title, const QList<Cue>& cues) {
    return Recording{QUuid::createUuid(), title, cues};
}

Cue section(const QString& title, qint64 seconds, const QString& script) {
    return Cue{QUuid::createUuid(), title, seconds, script};
}

// The single table row written for one section titled `title` with script text `text`.
std::string rowFor(const QString& title, const QString& text) {
    // The output starts with the heading, an empty line, the column row and the separator, so
    // index 4 is the section's row. On failure the message takes the row's place and shows up in
    // the comparison.
    const auto written = ScriptFormat::markdown(script(u"T"_s, {section(title, 10, text)}));
    if (!written)
        return written.error().message.toStdString();
    return written->split(u'\n').at(4).toStdString();
}

} // namespace

// In the heading a carriage return and a line feed become one space each, so \r\n leaves two.
// Minutes don't roll over into hours: 35 + 3600 = 3635 seconds is written 60:35.
TEST(ScriptFormatMarkdown, WritesTheHeadingAndOneRowPerSection) {
    const auto written = ScriptFormat::markdown(script(
        u"Line\none\rtwo\r\nend"_s, {section(u"Intro"_s, 35, u"Hello"_s), section(u"Long"_s, 3600, u""_s)}));
    ASSERT_TRUE(written.has_value()) << written.error().message.toStdString();
    EXPECT_EQ(written->toStdString(),
              "# Line one two  end\n\n| Section | Time | Script |\n| --- | --- | --- |\n"
              "| Intro | 0:00\u20130:35 | Hello |\n"
              "| Long | 0:35\u201360:35 |  |\n");
}

TEST(ScriptFormatMarkdown, WritesTimesAsMinutesAndSeconds) {
    QList<Cue> day;
    for (int i = 0; i < 24; ++i)
        day.append(section(u"Hour"_s, 3600, u""_s));
    // 3599 + 23 * 3600 + 1 = 86400 seconds, exactly 24 hours, which validation still accepts. The
    // shorter first section moves the later starts off the full hour.
    day[0].seconds = 3599;
    day.append(section(u"Last"_s, 1, u""_s));
    const auto written = ScriptFormat::markdown(script(u"Day"_s, day));
    ASSERT_TRUE(written.has_value());
    const QStringList lines = written->split(u'\n');
    EXPECT_EQ(lines[4].toStdString(), "| Hour | 0:00\u201359:59 |  |");
    EXPECT_EQ(lines[5].toStdString(), "| Hour | 59:59\u2013119:59 |  |");
    // The text ends with a line feed, so split() adds an empty last item and the last row is
    // second from the end.
    EXPECT_EQ(lines.at(lines.size() - 2).toStdString(), "| Last | 1439:59\u20131440:00 |  |");
}

TEST(ScriptFormatMarkdown, EncodesCells) {
    // The ampersand is encoded too, or text that looks like an entity would be read back as the
    // character it names. Spaces and tabs become references at the edges only, where the reader
    // would trim them. Backslash and pipe each gain a backslash, so a|b\c\| becomes a\|b\\c\\\|.
    // Unlike in the heading, \r\n counts as one line end here.
    const struct {
        const char* name;
        QString text;
        std::string cell;
    } cases[] = {
        {"pipe and backslash", u"a|b\\c\\|"_s, "a\\|b\\\\c\\\\\\|"},
        {"a literal break tag", u"<br>"_s, "&lt;br&gt;"},
        {"an entity-like text", u"&#32;"_s, "&amp;#32;"},
        {"only spaces", u"   "_s, "&#32;&#32;&#32;"},
        {"tab, x and a space", u"\tx "_s, "&#9;x&#32;"},
        {"inner spaces stay", u" a  b\t"_s, "&#32;a  b&#9;"},
        {"other spaces at the edges are not encoded", u"\u00a0x\u3000"_s, "\u00a0x\u3000"},
        {"line ends", u"a\r\nb\rc\nd\n"_s, "a<br>b<br>c<br>d<br>"},
        {"the other line-break characters", u"a\u000bb\u000cc\u0085d\u2028e\u2029f"_s,
         "a<br>b<br>c<br>d<br>e<br>f"},
        {"non-BMP characters", u"\U0001F3AC take \U0001D11E"_s, "\U0001F3AC take \U0001D11E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rowFor(u"S"_s, c.text), "| S | 0:00\u20130:10 | " + c.cell + " |") << c.name;
    EXPECT_EQ(rowFor(u" a|b\r\n"_s, u"x"_s), "| &#32;a\\|b<br> | 0:00\u20130:10 | x |");
}

TEST(ScriptFormatMarkdown, GivesEveryLineBreakOfTheTitleAsASpace) {
    const auto written =
        ScriptFormat::markdown(script(u"A\u2028B\u0085C\u000bD"_s, {section(u"S"_s, 1, u""_s)}));
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->section(u'\n', 0, 0).toStdString(), "# A B C D");
}

TEST(ScriptFormatMarkdown, RefusesAnInvalidScriptWithTheValidationMessage) {
    EXPECT_EQ(ScriptFormat::markdown(script(u""_s, {section(u"S"_s, 1, u""_s)})).error().message,
              u"Enter a script name."_s);
    EXPECT_EQ(ScriptFormat::markdown(script(u"T"_s, {})).error().message,
              u"Use between 1 and 1,000 sections."_s);
    EXPECT_EQ(ScriptFormat::markdown(script(u"T"_s, {section(u"S"_s, 0, u""_s)})).error().message,
              u"Section 1: use 1\u20133,600 seconds."_s);
}

TEST(ScriptFormatExample, IsTheSmallExampleFile) {
    const QString& example = ScriptFormat::example();
    // The size is in UTF-8 bytes, where an en dash takes three; the example has one dash per row.
    EXPECT_EQ(example.toUtf8().size(), 340);
    EXPECT_FALSE(example.endsWith(u'\n'));
    EXPECT_EQ(example.count(u'\u2013'), 3);
    const auto parsed = ScriptFormat::parse(example, u"Fallback"_s);
    EXPECT_EQ(describe(parsed),
              "Title: App Review recording\n"
              "Launch | 10 | Tap the icon; the empty diary appears.\n"
              "First entry | 25 | Record one for 12 days ago, with a note. Show that future dates "
              "are greyed out.\n"
              "Short history | 20 | Show that the diary has not been in use for 30 days yet.\n");
    // The small example is not simply a cut of the built-in one: the second section's script is
    // shared, the third's is worded differently.
    const Recording& builtIn = Recording::example();
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->cues[1].script, builtIn.cues[1].script);
    EXPECT_NE(parsed->cues[2].script, builtIn.cues[2].script);
}

TEST(ScriptFormatPrompt, JoinsBodyExampleAndBriefPlaceholder) {
    const QString& prompt = ScriptFormat::prompt();
    EXPECT_EQ(&prompt, &ScriptFormat::prompt());
    const QStringList lines = prompt.split(u'\n');
    ASSERT_EQ(lines.size(), 25);
    EXPECT_EQ(lines[0], u"Turn my brief below into a timed recording script for Pacewell."_s);
    EXPECT_EQ(lines[7].toStdString(),
              "- Time must be a start\u2013end range in m:ss format (for example 0:00\u20130:10).");
    EXPECT_EQ(
        lines[8].toStdString(),
        "- Start at 0:00. Each section must start exactly where the previous one ends. Each duration must be "
        "1\u20133,600 seconds. Use at most 1,000 sections and keep the total within 24 hours.");
    EXPECT_EQ(lines[9].toStdString(),
              "- Keep every table row on one line. Use <br> for line breaks within script "
              "text and \\| for a literal pipe.");
    EXPECT_EQ(
        lines[12].toStdString(),
        "- Do not add countdown cues: the app adds three dots during the final five seconds of sections "
        "lasting 10+ seconds, or the final three seconds of sections lasting 5\u20139 seconds.");
    EXPECT_EQ(lines[14], u"Example output:"_s);
    EXPECT_EQ(lines.mid(15, 7).join(u'\n'), ScriptFormat::example());
    EXPECT_EQ(lines[22], u""_s);
    EXPECT_EQ(lines[23],
              u"My brief (replace this with topic, audience, total duration, and what to say/show):"_s);
    EXPECT_EQ(lines[24], u"[Your brief here]"_s);
    EXPECT_EQ(prompt.count(u'\u2013'), 7);
}
