#include "core/RecordingJson.h"
#include "library/SpeakingPace.h"
#include "tests/ui/EditorTestSupport.h"
#include "tests/ui/WindowFixture.h"
#include "ui/editor/EditorSectionRow.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace {

QString wordsOf(int count) {
    return QStringList(count, u"word"_s).join(u' ');
}

// Sections of `words` words and `seconds` seconds each, titled A, B, C, …
Recording sectionsOf(std::initializer_list<std::pair<int, qint64>> sections) {
    Recording script{QUuid::createUuid(), u"Paced"_s, {}};
    char16_t title = u'A';
    for (const auto& [words, seconds] : sections)
        script.cues << Cue{QUuid::createUuid(), QString(QChar(title++)), seconds, wordsOf(words)};
    return script;
}

QLabel* estimateOf(const OpenEditor& open, const QString& title) {
    for (const EditorSectionRow* row : open.sheet()->findChildren<EditorSectionRow*>())
        if (row->isVisible() && row->findChild<QLineEdit*>()->text() == title)
            return row->estimateLabel();
    ADD_FAILURE() << "no row for " << title.toStdString();
    return nullptr;
}

bool warns(const QLabel* estimate) {
    return estimate->foregroundRole() == QPalette::BrightText && estimate->font().bold();
}

} // namespace

// Beside its seconds each section says how long its text takes to say at the rate, whole seconds up, in
// a warning style when that is more than a tenth over its time; it follows what is typed.
TEST(EditorPace, EachSectionSaysHowLongItsTextTakesToSay) {
    // At 150 a minute: 130 words take 52 s; 55 s leaves room, 47 s is over by more than a tenth (51.7).
    OpenEditor open(sectionsOf({{130, 55}, {130, 48}, {130, 47}, {0, 20}}));
    struct Row {
        QString title, estimate;
        bool warning;
    };
    const Row rows[] = {
        {u"A"_s, u"About 0:52 to say"_s, false},
        {u"B"_s, u"About 0:52 to say"_s, false}, // 52 is under 52.8
        {u"C"_s, u"About 0:52 to say"_s, true},
        {u"D"_s, QString(), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        QLabel* estimate = estimateOf(open, row.title);
        ASSERT_TRUE(estimate);
        EXPECT_EQ(estimate->text(), row.estimate);
        EXPECT_EQ(warns(estimate), row.warning);
        EXPECT_EQ(estimate->toolTip().isEmpty(), !row.warning);
    }

    // Typing moves the estimate and its warning at once.
    QLineEdit* seconds = open.field(u"Duration for A, in seconds"_s);
    seconds->selectAll();
    QTest::keyClicks(seconds, u"40"_s);
    EXPECT_TRUE(warns(estimateOf(open, u"A"_s)));
    seconds->selectAll();
    QTest::keyClicks(seconds, u"abc"_s);
    EXPECT_FALSE(warns(estimateOf(open, u"A"_s))) << "no time to be over";
    QPlainTextEdit* script = open.textEditor(u"Script text for D"_s);
    QTest::keyClicks(script, u"one two three"_s);
    EXPECT_EQ(estimateOf(open, u"D"_s)->text(), u"About 0:02 to say"_s);
}

// Fit times to the text: each section with words gets its estimate rounded up to 5 s, within 1 to 3,600;
// one without words keeps its time. A change of the draft like any other: Cancel asks, Save stores it.
TEST(EditorPace, FitTimesSetsEachSectionToItsEstimateAsADraftChange) {
    OpenEditor open(sectionsOf({{130, 10}, {125, 600}, {1, 30}, {0, 20}, {10000, 60}}));
    QAbstractButton* fit = open.button(u"Fit times to the text"_s);
    ASSERT_TRUE(fit);
    EXPECT_TRUE(fit->isEnabled());
    EXPECT_FALSE(open.editor->changed());
    fit->click();
    // 52 s, exactly 50 s, 0.4 s, no words (as it was), and 4,000 s held at 3,600.
    QList<qint64> fitted;
    const Result<Recording> candidate = open.editor->candidate();
    for (const Cue& cue : candidate->cues)
        fitted << cue.seconds;
    EXPECT_EQ(fitted, (QList<qint64>{55, 50, 5, 20, 3600}));
    EXPECT_EQ(open.field(u"Duration for A, in seconds"_s)->text(), u"55"_s) << "the rows show it";
    EXPECT_FALSE(warns(estimateOf(open, u"A"_s)));
    EXPECT_TRUE(open.editor->changed());
    open.editor->reject();
    ASSERT_TRUE(open.confirmation()) << "Cancel asks before dropping the fitted times";
    open.confirmation()->reject();

    open.saveWith({});
    ASSERT_EQ(open.save.saved.size(), 1);
    EXPECT_EQ(open.save.saved.first().cues.at(4).seconds, 3600);
}

TEST(EditorPace, NothingToFitWithoutWords) {
    OpenEditor open(sectionsOf({{0, 10}, {0, 20}}));
    EXPECT_FALSE(open.button(u"Fit times to the text"_s)->isEnabled());
}

// The editor the window opens estimates at the rate in use: here one set by hand.
TEST(EditorPace, TheWindowsEditorUsesTheRateInUse) {
    WindowFixture f(RecordingJson::encodeList({sectionsOf({{130, 60}})}));
    f.preferences->setValue(Preferences::Key::SpeakingRateByHand, true);
    f.preferences->setValue(Preferences::Key::SpeakingRate, 100);
    f.window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.store->loading(); }));
    EXPECT_EQ(f.window->flows().pace().rate(), SpeakingRate::byHand(100));
    f.window->flows().editScript();
    ASSERT_TRUE(f.window->editor());
    int shown = 0;
    for (const EditorSectionRow* row : f.window->editor()->findChildren<EditorSectionRow*>())
        if (row->isVisible()) {
            ++shown;
            EXPECT_EQ(row->estimateLabel()->text(), u"About 1:18 to say"_s);
            EXPECT_TRUE(row->estimateLabel()->font().bold()) << "78 s is over 66";
        }
    EXPECT_EQ(shown, 1);
    f.closePresentation();
}
