/*
 * Drives the script editor through its controls. Each test opens an editor on a generated draft,
 * finds fields and buttons by name, types or clicks, and then compares what the sheet shows with
 * what candidate() and changed() report. A section's title is part of the names of its controls,
 * so after a rename, removal or import the lookups must use the titles that are current by then.
 * Saving goes to a fake held by OpenEditor, so no library is involved. The table-driven tests
 * build a new editor for each case, which keeps one case's typing out of the next.
 */
#include "tests/ui/EditorTestSupport.h"

#include <QAbstractScrollArea>
#include <QPushButton>
#include <QScrollBar>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Compared with both the line on the sheet and the error from candidate(), so the two must use
// identical wording. Section 2 is the middle one of the three the durations test opens; a message
// that is off by one either way would name a neighbour and fail.
const QString durationMessage2 = u"Section 2: enter a whole number from 1 to 3,600 seconds."_s;

} // namespace

TEST(EditorLayout, ShowsEveryItemWithItsTextsAndNames) {
    OpenEditor open(makeRecording(3, 10, u"Demo"_s));
    QWidget* sheet = open.sheet();

    EXPECT_EQ(open.editor->windowModality(), Qt::WindowModal);
    EXPECT_EQ(open.editor->minimumSize(), QSize(620, 560));
    EXPECT_EQ(open.editor->sizeHint(), QSize(700, 700));
    EXPECT_TRUE(showsText(sheet, u"Edit script"_s));
    EXPECT_TRUE(showsText(
        sheet, u"1\u20133,600 seconds per section \u00b7 up to 1,000 sections \u00b7 24 hours total"_s));
    EXPECT_TRUE(showsText(sheet, u"Changes save locally on this computer."_s));

    QLineEdit* name = open.field(u"Script name"_s);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), u"Demo"_s);
    EXPECT_EQ(name->placeholderText(), u"Script name"_s);

    const QList<QLineEdit*> titles = open.sectionTitles();
    // An assertion rather than an expectation, because the loop below indexes titles[0] to
    // titles[2] and must not run on a shorter list.
    ASSERT_EQ(titles.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString title = u"Section "_s + QString::number(i + 1);
        EXPECT_EQ(titles[i]->text(), title);
        EXPECT_EQ(titles[i]->placeholderText(), u"Section title"_s);
        // The name is built from the section's title, so a lookup that succeeds also proves that
        // this row's control is labelled for its own section and not just "Seconds".
        QLineEdit* seconds = open.field(u"Duration for "_s + title + u", in seconds"_s);
        ASSERT_TRUE(seconds);
        EXPECT_EQ(seconds->text(), u"10"_s);
        EXPECT_EQ(seconds->placeholderText(), u"Seconds"_s);
        EXPECT_EQ(seconds->width(), 85);
        QAbstractButton* remove = open.button(u"Remove section "_s + title);
        ASSERT_TRUE(remove);
        EXPECT_EQ(remove->toolTip(), u"Remove section"_s);
        EXPECT_FALSE(remove->icon().isNull());
        QPlainTextEdit* script = open.textEditor(u"Script text for "_s + title);
        ASSERT_TRUE(script);
        EXPECT_EQ(script->toPlainText(), u"Say line "_s + QString::number(i + 1));
        EXPECT_GE(script->height(), 80);
    }

    EXPECT_TRUE(open.button(u"Add section"_s)->isEnabled());
    QAbstractButton* disclosure = open.button(u"Import a pasted Markdown table"_s);
    ASSERT_TRUE(disclosure);
    // The paste area must not be findable until the disclosure is clicked. The plural lookup
    // returns a list, so absence can be checked as an empty result.
    EXPECT_TRUE(widgetsNamed<QPlainTextEdit>(sheet, u"Markdown table to import"_s).isEmpty());
    disclosure->click();
    QPlainTextEdit* pasted = open.textEditor(u"Markdown table to import"_s);
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->height(), 90);
    EXPECT_TRUE(isMonospaced(pasted->font()));
    EXPECT_TRUE(showsText(sheet, u"Paste Section | Time | Script, starting at 0:00 with continuous ranges. "
                                 u"Import replaces this draft\u2019s sections."_s));
    EXPECT_TRUE(open.button(u"Import table"_s));

    EXPECT_TRUE(open.button(u"Cancel"_s)->isEnabled());
    // button() returns a QAbstractButton, which has no default state. The cast gives null for any
    // other kind of button, and the assertion then stops the test before isDefault() is called.
    auto* save = qobject_cast<QPushButton*>(open.button(u"Save script"_s));
    ASSERT_TRUE(save);
    EXPECT_TRUE(save->isDefault());
    EXPECT_TRUE(save->isEnabled());
}

// The names of the other controls in a row must follow its title as it is typed, without a save or
// a reopening. The lookups use the new title "Intro" and would find nothing if the names were set
// only once.
TEST(EditorLayout, RenamingASectionRenamesItsControls) {
    OpenEditor open(makeRecording(2));
    retype(open.sectionTitles()[0], u"Intro"_s);

    EXPECT_TRUE(open.field(u"Duration for Intro, in seconds"_s));
    EXPECT_TRUE(open.button(u"Remove section Intro"_s));
    EXPECT_TRUE(open.textEditor(u"Script text for Intro"_s));
    EXPECT_EQ(open.editor->candidate()->cues[0].title, u"Intro"_s);
}

// Runs each text through three observers that must agree: the Save button, the problem line and
// candidate(). A text refused by one and accepted by another fails the case.
TEST(EditorDurations, OnlyPlainDigitsFromOneTo3600Pass) {
    // Zero can stand for "refused" because it lies outside the accepted range of 1 to 3600 and so
    // is never a valid expected value. The cases cover spaces, signs, exponents and decimals,
    // which number parsers often let through, and a twenty-digit number too large for 64 bits. The
    // last two refused texts are decimal digits in Unicode, so a check based on QChar::isDigit()
    // would wrongly take them.
    const struct {
        QString typed;
        qint64 seconds; // 0: refused
    } cases[] = {
        {u""_s, 0},
        {u" 10"_s, 0},
        {u"10 "_s, 0},
        {u"+10"_s, 0},
        {u"-5"_s, 0},
        {u"0"_s, 0},
        {u"3601"_s, 0},
        {u"1e3"_s, 0},
        {u"10.0"_s, 0},
        {u"99999999999999999999"_s, 0},
        {u"\u0661\u0660"_s, 0}, // Arabic-Indic digits
        {u"\uff11\uff10"_s, 0}, // full-width digits
        {u"1"_s, 1},
        {u"0010"_s, 10},
        {u"3600"_s, 3600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        OpenEditor open(makeRecording(3));
        retype(open.field(u"Duration for Section 2, in seconds"_s), c.typed);

        EXPECT_EQ(open.button(u"Save script"_s)->isEnabled(), c.seconds != 0);
        EXPECT_EQ(showsText(open.sheet(), durationMessage2), c.seconds == 0);
        const Result<Recording> candidate = open.editor->candidate();
        if (c.seconds == 0) {
            ASSERT_FALSE(candidate);
            EXPECT_EQ(candidate.error().message, durationMessage2);
        } else {
            ASSERT_TRUE(candidate);
            EXPECT_EQ(candidate->cues[1].seconds, c.seconds);
            // The field keeps what was typed: "0010" gives 10 seconds in the candidate but still
            // reads "0010", so accepting a value must not rewrite the text.
            EXPECT_EQ(open.field(u"Duration for Section 2, in seconds"_s)->text(), c.typed);
        }
    }
}

// Fixes the priority of problems. A bad duration wins over a missing title even when the title
// belongs to an earlier section.
TEST(EditorProblems, ADurationAnywhereIsReportedBeforeValidation) {
    OpenEditor open(makeRecording(3));
    // Sets up the lower-priority problem first, so that it is already showing when the duration in
    // Section 3 breaks.
    retype(open.sectionTitles()[0], QString());
    EXPECT_TRUE(showsText(open.sheet(), u"Section 1: enter a title."_s));

    retype(open.field(u"Duration for Section 3, in seconds"_s), u"abc"_s);
    EXPECT_TRUE(showsText(open.sheet(), u"Section 3: enter a whole number from 1 to 3,600 seconds."_s));
    // The title is still empty here. Its message must give way to the one about the duration, not
    // stand beside it.
    EXPECT_FALSE(showsText(open.sheet(), u"Section 1: enter a title."_s));

    // Mending the duration must bring the title problem back, which shows that it was only
    // outranked and not forgotten.
    retype(open.field(u"Duration for Section 3, in seconds"_s), u"10"_s);
    EXPECT_TRUE(showsText(open.sheet(), u"Section 1: enter a title."_s));
    // The title of Section 1 is still missing, yet the empty script name is now the problem to be
    // reported.
    retype(open.field(u"Script name"_s), QString());
    EXPECT_TRUE(showsText(open.sheet(), u"Enter a script name."_s));
    EXPECT_FALSE(open.button(u"Save script"_s)->isEnabled());
}

TEST(EditorProblems, TheProblemLineIsHiddenWhileTheScriptIsFine) {
    OpenEditor open(makeRecording(2));
    // Searches the sheet again on each call, so the same check serves before the problem, during
    // it and after it is mended.
    const auto problemShown = [&] { return showsText(open.sheet(), u"Section 1: enter a title."_s); };
    EXPECT_FALSE(problemShown());
    // A space and a tab count as no title, so a check for an empty string alone would not be
    // enough.
    retype(open.sectionTitles()[0], u" \t"_s);
    EXPECT_TRUE(problemShown());
    retype(open.sectionTitles()[0], u"Back"_s);
    EXPECT_FALSE(problemShown());
}

// Ties three things together for each edit: what changed() returns, whether Cancel asks first, and
// whether the editor closes. Text in the paste area is not part of the draft, so it alone causes
// no question. The seconds are compared as text: "20" typed over "20" is no change, while "020" is
// one although it means the same number. Typing a character and deleting it again leaves the draft
// unchanged, so having been edited once must not be enough to ask.
TEST(EditorChanges, CancelAsksOnlyWhenSomethingWouldBeLost) {
    using Edit = std::function<void(OpenEditor&)>;
    const struct {
        const char* name;
        Edit edit;
        bool asks;
    } cases[] = {
        {"nothing", [](OpenEditor&) {}, false},
        {"script name", [](OpenEditor& o) { type(o.field(u"Script name"_s), u"x"_s); }, true},
        {"section title", [](OpenEditor& o) { type(o.sectionTitles()[1], u"x"_s); }, true},
        {"seconds", [](OpenEditor& o) { type(o.field(u"Duration for Section 1, in seconds"_s), u"5"_s); },
         true},
        {"script text", [](OpenEditor& o) { type(o.textEditor(u"Script text for Section 2"_s), u"x"_s); },
         true},
        {"only the paste area",
         [](OpenEditor& o) {
             o.button(u"Import a pasted Markdown table"_s)->click();
             type(o.textEditor(u"Markdown table to import"_s), u"| a | b |"_s);
         },
         false},
        {"the same seconds again",
         [](OpenEditor& o) { retype(o.field(u"Duration for Section 1, in seconds"_s), u"20"_s); }, false},
        {"the same seconds with a leading zero",
         [](OpenEditor& o) { retype(o.field(u"Duration for Section 1, in seconds"_s), u"020"_s); }, true},
        {"a title typed and typed back",
         [](OpenEditor& o) {
             type(o.sectionTitles()[0], u"x"_s);
             QTest::keyClick(o.sectionTitles()[0], Qt::Key_Backspace);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The 20 seconds given here are what the "same seconds" cases type again. With another
        // value, "20" would be a real change and the case would fail.
        OpenEditor open(makeRecording(2, 20));
        c.edit(open);
        // Read before Cancel is clicked, so it describes the draft alone and not the effect of
        // closing.
        EXPECT_EQ(open.editor->changed(), c.asks);
        open.button(u"Cancel"_s)->click();
        if (c.asks) {
            ASSERT_TRUE(open.confirmation());
            EXPECT_EQ(open.confirmation()->text(), u"Discard changes to this draft?"_s);
            // While the question is open the editor has to stay, since the user may still decide
            // to keep the draft.
            EXPECT_TRUE(open.editor->isVisible());
        } else {
            EXPECT_FALSE(open.confirmation());
            EXPECT_FALSE(open.editor->isVisible());
            // With nothing to lose, Cancel closes at once and reports a rejection, so the caller
            // does not take it for a finished edit.
            EXPECT_EQ(open.editor->result(), QDialog::Rejected);
        }
        // Checked on both paths: neither asking nor closing may pass the draft to the save
        // operation.
        EXPECT_TRUE(open.save.saved.isEmpty());
    }
}

// A new section takes its number from its place, 10 seconds and an empty script. Those defaults
// have to be valid as they stand, because candidate() must succeed straight after the click.
TEST(EditorSections, AddingAppendsTheNextNumberedSection) {
    OpenEditor open(makeRecording(3));
    open.button(u"Add section"_s)->click();

    const QList<QLineEdit*> titles = open.sectionTitles();
    ASSERT_EQ(titles.size(), 4);
    EXPECT_EQ(titles[3]->text(), u"Section 4"_s);
    EXPECT_EQ(open.field(u"Duration for Section 4, in seconds"_s)->text(), u"10"_s);
    EXPECT_EQ(open.textEditor(u"Script text for Section 4"_s)->toPlainText(), QString());
    EXPECT_TRUE(open.editor->changed());
    const Result<Recording> candidate = open.editor->candidate();
    ASSERT_TRUE(candidate);
    ASSERT_EQ(candidate->cues.size(), 4);
    EXPECT_EQ(candidate->cues[3].seconds, 10);
    // The new section needs an id of its own. A null id, or one copied from the section before it,
    // would leave the two impossible to tell apart.
    EXPECT_FALSE(candidate->cues[3].id.isNull());
    EXPECT_NE(candidate->cues[3].id, candidate->cues[2].id);
}

// Starts one below the limit, so that a single click reaches it and the button has to switch
// itself off.
TEST(EditorSections, AddingStopsAtOneThousand) {
    // The 86 seconds keep the total under the 24 hours the sheet allows: 999 x 86 is 85,914, and
    // the added 10 make 85,924 of 86,400. At 87 seconds the draft would already be 86,913 long and
    // candidate() could fail for its length instead of testing the count.
    OpenEditor open(makeRecording(999, 86));
    QAbstractButton* add = open.button(u"Add section"_s);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_FALSE(add->isEnabled());
    const Result<Recording> candidate = open.editor->candidate();
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->cues.size(), 1000);
    EXPECT_EQ(candidate->cues.last().title, u"Section 1000"_s);
}

TEST(EditorSections, RemovingEverySectionDisablesSave) {
    OpenEditor open(makeRecording(3));
    // Removes the middle section, then the first, then the last one left. Each is found by its
    // original title, so this also relies on removal not renumbering the remaining sections.
    for (const QString& title : {u"Section 2"_s, u"Section 1"_s, u"Section 3"_s})
        open.button(u"Remove section "_s + title)->click();

    EXPECT_TRUE(open.sectionTitles().isEmpty());
    EXPECT_TRUE(showsText(open.sheet(), u"Use between 1 and 1,000 sections."_s));
    EXPECT_FALSE(open.button(u"Save script"_s)->isEnabled());
    EXPECT_TRUE(open.editor->changed());
}

// Typed text must move with its section and not stay at its position. Section 3 goes from index 2
// to index 1 here, and its duration and script have to go along.
TEST(EditorSections, RemovingASectionKeepsWhatWasTypedInTheOthers) {
    OpenEditor open(makeRecording(3));
    retype(open.field(u"Duration for Section 3, in seconds"_s), u"25"_s);
    QTest::keyClick(open.textEditor(u"Script text for Section 3"_s), Qt::Key_End, Qt::ControlModifier);
    type(open.textEditor(u"Script text for Section 3"_s), u" more"_s);
    open.button(u"Remove section Section 2"_s)->click();

    ASSERT_EQ(open.sectionTitles().size(), 2);
    EXPECT_EQ(open.sectionTitles()[1]->text(), u"Section 3"_s);
    EXPECT_EQ(open.field(u"Duration for Section 3, in seconds"_s)->text(), u"25"_s);
    EXPECT_EQ(open.textEditor(u"Script text for Section 3"_s)->toPlainText(), u"Say line 3 more"_s);
    const Result<Recording> candidate = open.editor->candidate();
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->cues[1].seconds, 25);
}

TEST(EditorImport, APastedTableReplacesTheSectionsOrExplainsWhyNot) {
    const QString table = u"| Section | Time | Script |\n| --- | --- | --- |\n"_s
                          u"| Hello | 0:00\u20130:15 | Wave |\n| Bye | 0:15\u20130:20 | |"_s;
    const struct {
        const char* name;
        QString currentTitle;
        QString pasted;
        QString message;
        QString title;        // afterwards
        QStringList sections; // afterwards
    } cases[] = {
        {"with a heading",
         u"Demo"_s,
         u"# New name\n\n"_s + table,
         u"Imported 2 sections."_s,
         u"New name"_s,
         {u"Hello"_s, u"Bye"_s}},
        {"without a heading", u"Demo"_s, table, u"Imported 2 sections."_s, u"Demo"_s, {u"Hello"_s, u"Bye"_s}},
        {"one row",
         u"Demo"_s,
         u"| Section | Time | Script |\n| Only | 0:00\u20130:05 | x |"_s,
         u"Imported 1 sections."_s,
         u"Demo"_s,
         {u"Only"_s}},
        {"no table",
         u"Demo"_s,
         u"Just some prose."_s,
         u"No script sections found. Use a Markdown table with Section, Time, and Script (or What to show) "
         u"columns. See Script format & prompt for an example."_s,
         u"Demo"_s,
         {u"Section 1"_s, u"Section 2"_s}},
        {"a broken row",
         u"Demo"_s,
         u"| Section | Time | Script |\n| A | 0:05\u20130:10 | x |"_s,
         u"Line 2: Sections must be continuous; this section should start at 0:00."_s,
         u"Demo"_s,
         {u"Section 1"_s, u"Section 2"_s}},
        {"no name anywhere",
         QString(),
         table,
         u"Enter a script name."_s,
         QString(),
         {u"Section 1"_s, u"Section 2"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Recording draft = makeRecording(2, 10, c.currentTitle);
        OpenEditor open(draft);
        // Leaves a value in the first Seconds field that none of the tables contains, so a
        // leftover can be told from an imported duration.
        retype(open.field(u"Duration for Section 1, in seconds"_s), u"99"_s);
        open.button(u"Import a pasted Markdown table"_s)->click();
        QPlainTextEdit* pasted = open.textEditor(u"Markdown table to import"_s);
        pasted->setPlainText(c.pasted);
        open.button(u"Import table"_s)->click();

        // The message is found by its position beside the button and not by a name, so this needs
        // the sheet to be shown and laid out.
        EXPECT_EQ(open.importMessage(), c.message);
        EXPECT_EQ(open.field(u"Script name"_s)->text(), c.title);
        QStringList titles;
        for (const QLineEdit* field : open.sectionTitles())
            titles.append(field->text());
        EXPECT_EQ(titles, c.sections);
        // The pasted text stays after success and failure alike, so a refused table can be
        // corrected in place.
        EXPECT_EQ(pasted->toPlainText(), c.pasted);
        const bool imported = c.message.startsWith(u"Imported"_s);
        // An import clears what was typed into the Seconds fields; a failed one leaves it.
        const QString firstSeconds =
            imported ? QString::number(open.editor->candidate()->cues[0].seconds) : u"99"_s;
        // The name uses the first section expected afterwards. With the two-row table that is
        // "Hello", which must show 15 and not the typed 99; after a refusal it is "Section 1",
        // still showing 99.
        EXPECT_EQ(open.field(u"Duration for "_s + c.sections[0] + u", in seconds"_s)->text(), firstSeconds);
        if (imported) {
            // The import fills the recording that was opened and does not start another, so the id
            // has to survive even when the name changes.
            EXPECT_EQ(open.editor->candidate()->id, draft.id);
        }
    }
}

// A long draft scrolled to its end: the imported sections show from the first.
TEST(EditorImport, TheListShowsTheFirstImportedSection) {
    OpenEditor open(makeRecording(40));
    // The section list is recognised by its scroll bar policy, the only hint used here. If another
    // scroll area in the editor were also set to ScrollBarAlwaysOn, the last one found would be
    // taken.
    QScrollBar* bar = nullptr;
    for (QAbstractScrollArea* area : open.editor->findChildren<QAbstractScrollArea*>())
        if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
            bar = area->verticalScrollBar();
    ASSERT_NE(bar, nullptr);
    bar->setValue(bar->maximum());
    open.button(u"Import a pasted Markdown table"_s)->click();
    QString table = u"| Section | Time | Script |\n"_s;
    // Writes seconds as m:ss with two digits for the seconds, so 70 becomes "1:10" and 300 becomes
    // "5:00".
    const auto clock = [](int seconds) {
        return u"%1:%2"_s.arg(seconds / 60).arg(seconds % 60, 2, 10, QChar(u'0'));
    };
    // Each row starts where the one before it ends, as the import requires: row 6 runs from 1:00
    // to 1:10. The last row ends at 5:00.
    for (int row = 0; row < 30; ++row)
        table += u"| Part %1 | %2\u2013%3 | x |\n"_s.arg(row + 1).arg(clock(row * 10), clock(row * 10 + 10));
    open.textEditor(u"Markdown table to import"_s)->setPlainText(table);
    open.button(u"Import table"_s)->click();
    // Has to hold before the scroll position means anything, since a refused import would leave
    // the old list in place.
    ASSERT_EQ(open.importMessage(), u"Imported 30 sections."_s);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_NE(open.field(u"Duration for Part 1, in seconds"_s), nullptr);
}

TEST(EditorImport, ImportedSecondsAreShownAndSaved) {
    OpenEditor open(makeRecording(1));
    open.button(u"Import a pasted Markdown table"_s)->click();
    open.textEditor(u"Markdown table to import"_s)
        ->setPlainText(
            u"| Section | Time | Script |\n| A | 0:00\u20130:15 | x |\n| B | 0:15\u20131:00 | y |"_s);
    open.button(u"Import table"_s)->click();

    // Durations come from the difference between the two times of a row, not from its end time:
    // 0:15 to 1:00 is 60 - 15, so B shows 45.
    EXPECT_EQ(open.field(u"Duration for A, in seconds"_s)->text(), u"15"_s);
    EXPECT_EQ(open.field(u"Duration for B, in seconds"_s)->text(), u"45"_s);
    EXPECT_TRUE(open.editor->changed());
}
