/*
 * Pins down the limits that ScriptFormat::validate enforces and the order in which it checks them,
 * which shows because a single message comes back even when several rules are broken. Each row of
 * the table starts from sections(), may then spoil some fields, and names the message it expects.
 * messageOf reduces the result to that message, with an empty one for a script that passes.
 */
#include "core/ScriptFormat.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// Titles are filled in and identifiers are new, so the result is valid whenever the count and the
// seconds are. Script texts stay empty, which is allowed.
Recording sections(int count, qint64 seconds) {
    Recording recording{QUuid::createUuid(), u"Demo"_s, {}};
    for (int i = 0; i < count; ++i)
        recording.cues.append(Cue{QUuid::createUuid(), u"Part"_s, seconds, {}});
    return recording;
}

QString messageOf(const Recording& recording) {
    const auto result = ScriptFormat::validate(recording);
    // The null string compares equal to the empty message of a Case, because QString makes no
    // difference between the two.
    return result ? QString() : result.error().message;
}

struct Case {
    const char* name;
    std::function<Recording()> make;
    QString message; // empty: the script passes
};

} // namespace

TEST(ScriptValidation, ChecksEveryLimitInOrder) {
    // Rows with many equal sections approach the total of 86,400 seconds from both sides: 1,000
    // sections of 86 s make 86,000 and pass, 1,000 of 87 s make 87,000 and do not.
    const Case cases[] = {
        {"passes", [] { return sections(3, 10); }, {}},
        {"blank title",
         [] {
             auto r = sections(1, 10);
             r.title = u" "_s;
             return r;
         },
         u"Enter a script name."_s},
        {"title of line breaks and Unicode spaces",
         [] {
             auto r = sections(1, 10);
             r.title = u"\n\r\u2028\u00a0\t\u3000"_s;
             return r;
         },
         u"Enter a script name."_s},
        {"no sections", [] { return sections(0, 10); }, u"Use between 1 and 1,000 sections."_s},
        {"1,001 sections", [] { return sections(1001, 1); }, u"Use between 1 and 1,000 sections."_s},
        {"1,000 sections of 86 s", [] { return sections(1000, 86); }, {}},
        {"duplicate ids win over a blank title",
         [] {
             // The second section breaks two rules at once, and the identifier is reported first.
             auto r = sections(2, 10);
             r.cues[1].id = r.cues[0].id;
             r.cues[1].title = u""_s;
             return r;
         },
         u"Each section must have a unique identifier."_s},
        {"blank section title",
         [] {
             // Messages count sections from 1, so index 11 is section 12. A paragraph separator
             // and a space leave nothing visible in the title.
             auto r = sections(12, 10);
             r.cues[11].title = u"\u2029 "_s;
             return r;
         },
         u"Section 12: enter a title."_s},
        {"zero seconds",
         [] {
             auto r = sections(3, 10);
             r.cues[0].seconds = 0;
             return r;
         },
         u"Section 1: use 1\u20133,600 seconds."_s},
        {"negative seconds",
         [] {
             auto r = sections(3, 10);
             r.cues[1].seconds = -5;
             return r;
         },
         u"Section 2: use 1\u20133,600 seconds."_s},
        {"3,601 seconds",
         [] {
             auto r = sections(3, 10);
             r.cues[2].seconds = 3601;
             return r;
         },
         u"Section 3: use 1\u20133,600 seconds."_s},
        {"1 and 3,600 seconds",
         [] {
             // Both ends of the range are themselves allowed.
             auto r = sections(2, 1);
             r.cues[1].seconds = 3600;
             return r;
         },
         {}},
        {"exactly 24 hours", [] { return sections(24, 3600); }, {}},
        {"one second over 24 hours",
         [] {
             // 24 sections of 3,600 s fill the 86,400 seconds exactly, so a single second more is
             // too much.
             auto r = sections(24, 3600);
             r.cues.append(Cue{QUuid::createUuid(), u"x"_s, 1, {}});
             return r;
         },
         u"Keep the total script duration within 24 hours."_s},
        {"1,000 sections of 87 s", [] { return sections(1000, 87); },
         u"Keep the total script duration within 24 hours."_s},
        {"total wins over a later blank title",
         [] {
             // The sum passes the limit at section 25, with 90,000 seconds, before section 30 and
             // its blank title are reached. The total is therefore checked along the way and not
             // after the last section.
             auto r = sections(30, 3600);
             r.cues[29].title = u""_s;
             return r;
         },
         u"Keep the total script duration within 24 hours."_s},
        {"own duration checked before a later title",
         [] {
             // Each section is checked completely before the next one, so the length of section 2
             // comes before the title of section 3.
             auto r = sections(3, 10);
             r.cues[1].seconds = 4000;
             r.cues[2].title = u""_s;
             return r;
         },
         u"Section 2: use 1\u20133,600 seconds."_s},
        {"empty script text",
         [] {
             // Only titles need visible text; a section may have nothing to read.
             auto r = sections(1, 10);
             r.cues[0].script = u""_s;
             return r;
         },
         {}},
        {"huge seconds do not overflow the total",
         [] {
             // Adding a second length to this value would overflow, so the range of a section has
             // to be checked before its seconds join the total.
             auto r = sections(2, 10);
             r.cues[0].seconds = std::numeric_limits<qint64>::max();
             return r;
         },
         u"Section 1: use 1\u20133,600 seconds."_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf(c.make()), c.message) << c.name;
}
