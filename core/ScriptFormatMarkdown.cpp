#include "core/CharacterSearch.h"
#include "core/MinutesSeconds.h"
#include "core/ScriptFormat.h"
#include "core/TextRules.h"

using namespace Qt::Literals::StringLiterals;

namespace ScriptFormat {

namespace {

// The title on one line: the reader ends a line at every line-break character.
QString titleLine(QString title) {
    if (CharacterSearch::indexOfLineBreak(title) < 0)
        return title;
    for (QChar& c : title)
        if (TextRules::isLineBreak(c))
            c = u' ';
    return title;
}

bool isSpaceOrTab(QChar c) {
    return c == u' ' || c == u'\t';
}

// A run of spaces and tabs as character references, which the reader does not trim away.
QString whitespace(QStringView run) {
    QString text;
    text.reserve(run.size() * 5);
    for (QChar c : run)
        text += c == u' ' ? "&#32;"_L1 : "&#9;"_L1;
    return text;
}

// The characters the reader treats specially, escaped, and every line break (CR LF counting as one)
// as "<br>". One pass gives the same text as replacing each character in turn, "&" first: no
// replacement is looked at again.
QString escaped(QStringView text) {
    QString out;
    out.reserve(text.size() + text.size() / 8);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QLatin1StringView replacement;
        switch (c.unicode()) {
        case u'&':
            replacement = "&amp;"_L1;
            break;
        case u'<':
            replacement = "&lt;"_L1;
            break;
        case u'>':
            replacement = "&gt;"_L1;
            break;
        case u'\\':
            replacement = "\\\\"_L1;
            break;
        case u'|':
            replacement = "\\|"_L1;
            break;
        default:
            if (!TextRules::isLineBreak(c))
                continue;
            replacement = "<br>"_L1;
        }
        out += text.sliced(runStart, i - runStart);
        out += replacement;
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        runStart = i + 1;
    }
    out += text.sliced(runStart);
    return out;
}

// One section title or script text as a table cell that reads back as the same text; spaces and
// tabs at either end, which the reader would trim, are written as character references.
QString cell(QStringView text) {
    qsizetype lead = 0;
    while (lead < text.size() && isSpaceOrTab(text[lead]))
        ++lead;
    qsizetype end = text.size();
    while (end > lead && isSpaceOrTab(text[end - 1]))
        --end;
    return whitespace(text.first(lead)) + escaped(text.sliced(lead, end - lead)) +
           whitespace(text.sliced(end));
}

QString row(const Cue& cue, qint64 start) {
    return u"| "_s + cell(cue.title) + u" | "_s + minutesSeconds(start) + QChar(u'\u2013') +
           minutesSeconds(start + cue.seconds) + u" | "_s + cell(cue.script) + u" |\n"_s;
}

} // namespace

Result<QString> markdown(const Recording& recording) {
    if (auto valid = validate(recording); !valid)
        return std::unexpected(valid.error());
    QString text =
        u"# "_s + titleLine(recording.title) + u"\n\n| Section | Time | Script |\n| --- | --- | --- |\n"_s;
    qint64 start = 0;
    for (const Cue& cue : recording.cues) {
        text += row(cue, start);
        start += cue.seconds;
    }
    return text;
}

const QString& example() {
    static const QString text =
        u"# App Review recording\n"
        u"\n"
        u"| Section | Time | Script |\n"
        u"| --- | --- | --- |\n"
        u"| Launch | 0:00\u20130:10 | Tap the icon; the empty diary appears. |\n"
        u"| First entry | 0:10\u20130:35 | Record one for 12 days ago, with a note. Show that future dates "
        u"are "
        u"greyed out. |\n"
        u"| Short history | 0:35\u20130:55 | Show that the diary has not been in use for 30 days yet. |"_s;
    return text;
}

const QString& prompt() {
    // Assembled on first use; the static's initialisation is the once-only guard.
    static const QString text =
        u"Turn my brief below into a timed recording script for Pacewell.\n"
        u"Return only the contents of a UTF-8 Markdown (.md) file, without code fences or commentary.\n"
        u"\n"
        u"Required format:\n"
        u"- Start with one # heading for the recording title.\n"
        u"- Follow it with exactly one Markdown table: Section | Time | Script.\n"
        u"- Use one row per section, with a short, non-empty section name and the full spoken words or "
        u"on-screen actions in Script.\n"
        u"- Time must be a start\u2013end range in m:ss format (for example 0:00\u20130:10).\n"
        u"- Start at 0:00. Each section must start exactly where the previous one ends. Each duration must "
        u"be "
        u"1\u20133,600 seconds. Use at most 1,000 sections and keep the total within 24 hours.\n"
        u"- Keep every table row on one line. Use <br> for line breaks within script text and \\| for a "
        u"literal pipe.\n"
        u"- Blank script text is allowed for silent actions. Use plain text inside cells. Do not add other "
        u"tables or text after the table.\n"
        u"- Match my requested total duration; if none is given, choose a practical duration for the "
        u"content.\n"
        u"- Do not add countdown cues: the app adds three dots during the final five seconds of sections "
        u"lasting 10+ seconds, or the final three seconds of sections lasting 5\u20139 seconds.\n"
        u"\n"
        u"Example output:\n"_s +
        example() +
        u"\n"
        u"\n"
        u"My brief (replace this with topic, audience, total duration, and what to say/show):\n"
        u"[Your brief here]"_s;
    return text;
}

} // namespace ScriptFormat
