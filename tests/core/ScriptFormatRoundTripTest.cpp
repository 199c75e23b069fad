/*
 * Builds random scripts out of characters that the Markdown format treats specially, exports each
 * one, parses the text again and compares the outcome with the original. Some changes are part of
 * the format, so expectedCell and expectedTitle work out separately what should come back. One
 * test runs many generated scripts through expectRoundTrip, the other spells out a few conversions
 * by hand. The random engine has a fixed seed, so with the same standard library the index in a
 * failure message leads to the same texts again.
 */
#include "core/ScriptFormat.h"
#include "core/TextRules.h"

#include <gtest/gtest.h>
#include <random>

using namespace Qt::Literals::StringLiterals;

namespace {

// Pieces that the reader or the writer treat specially, and plain text around them.
const QStringList pieces = {
    u"|"_s,          u"\\"_s,         u"\\|"_s,     u"\\\\"_s,   u"<br>"_s,   u"<br/>"_s,    u"<BR>"_s,
    u"&#32;"_s,      u"&#9;"_s,       u"&amp;"_s,   u"&lt;"_s,   u"&gt;"_s,   u"&"_s,        u";"_s,
    u"<"_s,          u">"_s,          u"#"_s,       u"# "_s,     u" "_s,      u"  "_s,       u"\t"_s,
    u"\r"_s,         u"\n"_s,         u"\r\n"_s,    u"\u000b"_s, u"\u000c"_s, u"\u0085"_s,   u"\u2028"_s,
    u"\u2029"_s,     u"\u00a0"_s,     u"\u3000"_s,  u"\u2003"_s, u"-"_s,      u"\u2013"_s,   u"0:00"_s,
    u"---"_s,        u":--:"_s,       u"Section"_s, u"Time"_s,   u"x"_s,      u"Take two"_s, u"caf\u00e9"_s,
    u"\U0001F3AC"_s, u"\U0001D11E"_s, u"\ufeff"_s,
};

// Everything but the identifiers is drawn from one engine, so adding or moving a single pick
// changes all the texts that follow it.
class Generator {
public:
    QString text(int maxPieces) {
        QString result;
        // Zero pieces are allowed and give an empty text. Pieces are joined with nothing between
        // them, so neighbours form new sequences: a lone backslash followed by a bar looks like an
        // escaped bar.
        const int count = pick(0, maxPieces);
        for (int i = 0; i < count; ++i)
            result += pieces[pick(0, int(pieces.size()) - 1)];
        return result;
    }

    // Mostly short texts, now and then a long one.
    QString scriptText() { return pick(0, 19) == 0 ? text(600) : text(8); }

    // Titles must pass validation: a visible character somewhere.
    QString title() {
        QString result = text(6);
        // The upper bound is the size itself, so the letter may also go at the very end, and an
        // empty text becomes just T.
        if (!TextRules::hasVisibleText(result))
            result.insert(pick(0, int(result.size())), u'T');
        return result;
    }

    Recording recording() {
        Recording recording{QUuid::createUuid(), title(), {}};
        const int sections = pick(0, 9) == 0 ? pick(1, 300) : pick(1, 6);
        // Keeps the total within the 24 hours that validation allows: 300 sections get at most
        // 86,400 / 300 = 288 seconds each, while 24 or fewer may use the full 3,600.
        const int maxSeconds = int(std::min<qint64>(3600, 86400 / sections));
        for (int i = 0; i < sections; ++i)
            recording.cues.append(Cue{QUuid::createUuid(), title(), pick(1, maxSeconds), scriptText()});
        return recording;
    }

    // Both ends are included, so an index into a list needs its size minus one as the upper bound.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

private:
    std::mt19937 m_random{20240611};
};

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

// What the reader gives back for a cell text: CR LF and every other line break read as one line feed,
// and space characters at the edges other than the written spaces and tabs are trimmed.
QString expectedCell(QString text, const QString& lineBreak) {
    // The pairs must go first, or the loop below would make two line feeds out of one CR LF.
    text.replace(u"\r\n"_s, u"\n"_s);
    for (QChar& c : text)
        if (TextRules::isLineBreak(c))
            c = u'\n';
    // This comes before the edges are measured: in a title a line break at the edge has become the
    // visible text <br>, which stops the trimming there.
    text.replace(u"\n"_s, lineBreak);
    qsizetype lead = 0;
    while (lead < text.size() && isSpaceOrTab(text[lead]))
        ++lead;
    // The count from the end stops at `lead`, so a text of nothing but spaces and tabs is not
    // counted twice.
    qsizetype trail = text.size();
    while (trail > lead && isSpaceOrTab(text[trail - 1]))
        --trail;
    QStringView middle = QStringView(text).sliced(lead, trail - lead);
    qsizetype begin = 0;
    qsizetype end = middle.size();
    // An edge loses its other space characters only if no space or tab was written outside them. A
    // no-break space at the very start goes, but one that follows a written space stays.
    if (lead == 0)
        while (begin < end && TextRules::isSpace(middle[begin]))
            ++begin;
    if (trail == text.size())
        while (end > begin && TextRules::isSpace(middle[end - 1]))
            --end;
    return text.first(lead) + middle.sliced(begin, end - begin) + text.sliced(trail);
}

// The script title's line breaks are written as spaces and its edge spaces are trimmed.
QString expectedTitle(QString title) {
    // Unlike in a cell, CR LF is not joined first, so it turns into two spaces.
    for (QChar& c : title)
        if (TextRules::isLineBreak(c))
            c = u' ';
    return TextRules::trimSpaces(title).toString();
}

// The assertions below leave only this function, so a caller that loops has to look for failures
// itself.
void expectRoundTrip(const Recording& original, int index) {
    const auto written = ScriptFormat::markdown(original);
    ASSERT_TRUE(written.has_value()) << index << ": " << written.error().message.toStdString();
    const auto read = ScriptFormat::parse(*written, u"Fallback"_s);
    ASSERT_TRUE(read.has_value()) << index << ": " << read.error().message.toStdString() << "\n"
                                  << written->toStdString();
    // The Markdown text carries no identifiers, so the reader hands out new ones.
    EXPECT_NE(read->id, original.id);
    EXPECT_EQ(read->title.toStdString(), expectedTitle(original.title).toStdString()) << index;
    ASSERT_EQ(read->cues.size(), original.cues.size()) << index;
    for (qsizetype i = 0; i < original.cues.size(); ++i) {
        const Cue& want = original.cues[i];
        const Cue& got = read->cues[i];
        EXPECT_NE(got.id, want.id);
        // A title keeps its line breaks as the text <br>, while the script text below gets real
        // line feeds.
        EXPECT_EQ(got.title.toStdString(), expectedCell(want.title, u"<br>"_s).toStdString())
            << index << ", section " << i + 1;
        EXPECT_EQ(got.seconds, want.seconds);
        EXPECT_EQ(got.script.toStdString(), expectedCell(want.script, u"\n"_s).toStdString())
            << index << ", section " << i + 1;
    }
}

} // namespace

TEST(ScriptFormatRoundTrip, ExportThenImportGivesBackTheScript) {
    Generator generator;
    for (int i = 0; i < 1200; ++i) {
        expectRoundTrip(generator.recording(), i);
        // Stops at the first script that fails, as later ones would only bury its message.
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(ScriptFormatRoundTrip, NormalisesOnlyWhatTheFormatCannotHold) {
    const Recording script{
        QUuid::createUuid(),
        u"\u00a0Two\r\nlines \t"_s,
        {Cue{QUuid::createUuid(), u"\u2003a\u2028b "_s, 5, u" \u00a0x\u00a0\r\ny\u2029\u3000"_s},
         Cue{QUuid::createUuid(), u"&#32;|\\"_s, 60, u"<br>\t"_s}}};
    const auto read = ScriptFormat::parse(*ScriptFormat::markdown(script), u"F"_s);
    ASSERT_TRUE(read.has_value()) << read.error().message.toStdString();
    // The no-break space in front and the space and tab at the end are trimmed, and CR LF leaves
    // two spaces.
    EXPECT_EQ(read->title, u"Two  lines"_s);
    // The em space in front goes, the line separator becomes <br>, and the written space at the
    // end stays.
    EXPECT_EQ(read->cues[0].title, u"a<br>b "_s);
    // The written space in front protects the no-break space after it. The ideographic space at
    // the end has no such protection and goes, but the line feed before it stays.
    EXPECT_EQ(read->cues[0].script, u" \u00a0x\u00a0\ny\n"_s);
    // Text that looks like an entity, a bar or an escape has to come back letter for letter.
    EXPECT_EQ(read->cues[1].title, u"&#32;|\\"_s);
    EXPECT_EQ(read->cues[1].script, u"<br>\t"_s);
}
