/*
 * Checks the sheet that sets a recorded take against its script's plan: the section table, the
 * total, the list of earlier takes and, for a take with retakes, the tree of attempts. The helpers
 * alter a sample take and derive a matching plan from it, so the expected times follow from the
 * entries. Signal spies are attached before any click, and show what the sheet hands out when
 * timings are used, an attempt is kept or a rough cut is requested.
 */
#include "ui/sheets/TakeSheet.h"
#include "core/Chapters.h"
#include "tests/support/TakeSamples.h"
#include "tests/ui/SheetTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample take, its last section cut short so that one section comes in under its plan.
Take shortenedTake() {
    Take take = longTake();
    take.entries[2].leftAt = 4500;
    return take;
}

// The plan reuses the take's script id and section ids, so the two describe the same script. The
// text "Read" is there to show later that new timings leave a cue's words alone.
Recording planOf(const Take& take) {
    Recording script{take.scriptId, take.scriptTitle, {}};
    for (const TakeSection& section : take.sections)
        script.cues.append({section.id, section.title, section.plannedSeconds, u"Read"_s});
    return script;
}

} // namespace

TEST(TakeSheet, ShowsPlanAgainstTakeAndMarksOverruns) {
    const Take take = shortenedTake();
    // Of the three takes passed in, only this one should be listed: it shares the script but has
    // its own id. The second is the take on show, and the third belongs to another script.
    Take earlier = longTake();
    earlier.id = QUuid::createUuid();
    Take otherScript = longTake();
    otherScript.id = QUuid::createUuid();
    otherScript.scriptId = QUuid::createUuid();
    TakeSheet sheet(take, planOf(take), {earlier, take, otherScript});

    auto* table = sheet.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->accessibleName(), u"Sections planned and taken"_s);
    // The sign for "under" is the real minus, U+2212, not a hyphen. Column 0 holds the title, so
    // these texts start at column 1.
    const QStringList expected[] = {{u"10:00"_s, u"10:05"_s, u"+0:05 over"_s},
                                    {u"50:00"_s, u"50:30"_s, u"+0:30 over"_s},
                                    {u"15:00"_s, u"13:55"_s, u"\u22121:05 under"_s}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table->item(row, 0)->text(), take.sections[row].title);
        for (int column = 1; column < 4; ++column)
            EXPECT_EQ(table->item(row, column)->text(), expected[row][column - 1]) << row << ',' << column;
    }
    // Bold marks an overrun: 0:05 over is bold, 1:05 under is not.
    EXPECT_TRUE(table->item(0, 3)->font().bold());
    EXPECT_FALSE(table->item(2, 3)->font().bold());

    // The total follows from the rows: 605 + 3030 + 835 = 4470 s, or 74:30, against 4500 s
    // planned. Plain text format keeps the label from reading its text as markup.
    EXPECT_TRUE(std::ranges::any_of(sheet.findChildren<QLabel*>(), [](const QLabel* label) {
        return label->text() == u"Total 74:30 of 75:00 planned (\u22120:30)"_s &&
               label->textFormat() == Qt::PlainText;
    }));
    auto* list = sheet.findChild<QListWidget*>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->accessibleName(), u"Earlier takes"_s);
    EXPECT_EQ(list->count(), 1) << "only the same script's other takes";
}

TEST(TakeSheet, UseTheseTimingsHandsOutTheMeasuredScript) {
    const Take take = shortenedTake();
    TakeSheet sheet(take, planOf(take), {});
    QSignalSpy chosen(&sheet, &TakeSheet::timingsChosen);
    const auto buttons = widgetsNamed<QPushButton>(&sheet, u"Use these timings"_s);
    ASSERT_EQ(buttons.size(), 1);
    QTest::mouseClick(buttons.first(), Qt::LeftButton);
    ASSERT_EQ(chosen.size(), 1);
    const Recording timed = chosen.first().first().value<Recording>();
    // The same times as in the table, in seconds: 10:05 is 605, 50:30 is 3030 and 13:55 is 835.
    EXPECT_EQ((QList<qint64>{timed.cues[0].seconds, timed.cues[1].seconds, timed.cues[2].seconds}),
              (QList<qint64>{605, 3030, 835}));
    EXPECT_EQ(timed.cues[0].script, u"Read"_s);
}

// A section's time is counted as the exported chapters count it, so a half-second section reads 0:00 in
// both, and the sections add up to the total; the table is one stop for Tab.
TEST(TakeSheet, CountsSecondsAsTheChaptersDoAndIsOneTabStop) {
    Take take = longTake();
    // With the 2.25 s taken out, the sections end at 0.5, 610.5 and 1498.35 s. In whole seconds
    // that is 0, 610 and 1498, which gives lengths of 0, 610 and 888. Cutting 887.85 down by
    // itself would give 887, and the rows would no longer add up to 24:58.
    take.entries = {
        {0, 0, 0, 0, 0.5, TakeExit::Next},
        {1, 0.5, 2.25, 0, 612.75, TakeExit::Next},
        {2, 612.75, 0, 0, 1500.6, TakeExit::AutoAdvance},
    };
    TakeSheet sheet(take, planOf(take), {});
    auto* table = sheet.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    const QList<qint64> chapters = Chapters::listedLengths(Chapters::fromTake(take));
    ASSERT_EQ(chapters, (QList<qint64>{0, 610, 888}));
    const QStringList taken{u"0:00"_s, u"10:10"_s, u"14:48"_s};
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(table->item(row, 2)->text(), taken[row]) << row;
    EXPECT_EQ(table->item(0, 3)->text(), u"\u221210:00 under"_s);
    EXPECT_TRUE(std::ranges::any_of(sheet.findChildren<QLabel*>(), [](const QLabel* label) {
        return label->text().startsWith(u"Total 24:58 of 75:00 planned"_s);
    }));

    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    table->setFocus();
    // A QTableWidget normally uses Tab to step between cells. Starting in the first cell, with
    // others to go to, shows that Tab leaves the table instead.
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);
}

namespace {

// The sample take with the first section said twice and the third said twice: attempts of 2 and 6 s, one of
// 3 s (the second section), and of 5.5 (listed as 5, as its chapter would be) and 2 s.
Take retaken() {
    // Positions in this list identify attempts across the whole take: 0 and 1 are the first
    // section's, 2 the second's, 3 and 4 the third's. The last attempt at each section starts out
    // as the kept one.
    Take take = longTake();
    take.entries = {{0, 0, 0, 0, 2, TakeExit::Retake},
                    {0, 2, 0, 0, 8, TakeExit::AutoAdvance},
                    {1, 8, 0, 0, 11, TakeExit::Next},
                    {2, 11, 0.5, 0, 17, TakeExit::Retake},
                    {2, 17, 0, 0, 19, TakeExit::EndOfTake}};
    return take;
}

// One line per row, each parent before its children, with four columns joined by bars. A row that
// is not marked as kept therefore ends in a bar.
QStringList rowsOf(const QTreeWidget* tree) {
    QStringList rows;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(tree)); *it; ++it)
        rows << QStringList{(*it)->text(0), (*it)->text(1), (*it)->text(2), (*it)->text(3)}.join(u'|');
    return rows;
}

} // namespace

// Only a take with retakes shows its attempts: how many each section had, each one's time against the plan
// and which one is kept.
TEST(TakeSheet, ShowsEveryAttemptOfATakeWithRetakes) {
    TakeSheet plain(longTake(), planOf(longTake()), {});
    EXPECT_EQ(plain.findChild<QTreeWidget*>(), nullptr);
    EXPECT_TRUE(widgetsNamed<QPushButton>(&plain, u"Keep this attempt"_s).isEmpty());

    const Take take = retaken();
    TakeSheet sheet(take, planOf(take), {});
    auto* tree = widgetNamed<QTreeWidget>(&sheet, u"Attempts at each section"_s);
    ASSERT_TRUE(tree);
    const QString intro = take.sections[0].title, second = take.sections[1].title,
                  third = take.sections[2].title;
    // A section's own row shows the time of its kept attempt, here 0:06 against 10:00. A section
    // with one attempt gets no rows beneath it.
    EXPECT_EQ(
        rowsOf(tree),
        (QStringList{intro + u" · 2 attempts|0:06|\u22129:54 under|"_s, u"Attempt 1|0:02|\u22129:58 under|"_s,
                     u"Attempt 2|0:06|\u22129:54 under|Kept"_s,
                     second + u" · 1 attempt|0:03|\u221249:57 under|"_s,
                     third + u" · 2 attempts|0:02|\u221214:58 under|"_s,
                     u"Attempt 1|0:05|\u221214:55 under|"_s, u"Attempt 2|0:02|\u221214:58 under|Kept"_s}));
    EXPECT_EQ(sheet.findChild<QTableWidget*>()->item(0, 2)->text(), u"0:06"_s) << "the kept attempt's time";
}

// Keeping another attempt, by the button or by Enter on it, changes the comparison and what the sheet hands
// on, and tells whoever keeps the take.
TEST(TakeSheet, KeepingAnotherAttemptChangesTheComparison) {
    const Take take = retaken();
    TakeSheet sheet(take, planOf(take), {});
    QSignalSpy kept(&sheet, &TakeSheet::attemptKept);
    QSignalSpy cut(&sheet, &TakeSheet::roughCutRequested);
    QSignalSpy timings(&sheet, &TakeSheet::timingsChosen);
    auto* tree = widgetNamed<QTreeWidget>(&sheet, u"Attempts at each section"_s);
    auto* keep = buttonNamed(&sheet, u"Keep this attempt"_s);
    ASSERT_TRUE(tree && keep);
    // With no attempt selected there is nothing to keep.
    EXPECT_FALSE(keep->isEnabled());
    tree->setCurrentItem(tree->topLevelItem(0)->child(1));
    EXPECT_FALSE(keep->isEnabled()) << "already kept";
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    ASSERT_TRUE(keep->isEnabled());
    QTest::mouseClick(keep, Qt::LeftButton);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0][0].toUuid(), take.id);
    // The signal carries the attempt's position in the take's entries, along with the take's id.
    EXPECT_EQ(kept[0][1].value<qsizetype>(), 0);
    EXPECT_EQ(sheet.findChild<QTableWidget*>()->item(0, 2)->text(), u"0:02"_s);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(3), u"Kept"_s);
    EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(3), QString());
    // The selected attempt has just become the kept one, so the button goes off again.
    EXPECT_FALSE(keep->isEnabled());

    // Enter on the third section's first attempt.
    tree->setFocus();
    tree->setCurrentItem(tree->topLevelItem(2)->child(0));
    QTest::keyClick(tree, Qt::Key_Return);
    ASSERT_EQ(kept.size(), 2);
    // The first attempt at the third section is entry 3 of the take, not 0 within its section.
    EXPECT_EQ(kept[1][1].value<qsizetype>(), 3);

    QTest::mouseClick(buttonNamed(&sheet, u"Use these timings"_s), Qt::LeftButton);
    ASSERT_EQ(timings.size(), 1);
    const Recording timed = timings[0][0].value<Recording>();
    // The 5.5 s attempt is handed out as 6, although the tree lists it as 0:05.
    EXPECT_EQ((QList<qint64>{timed.cues[0].seconds, timed.cues[1].seconds, timed.cues[2].seconds}),
              (QList<qint64>{2, 3, 6}));
    QTest::mouseClick(buttonNamed(&sheet, u"Export rough cut…"_s), Qt::LeftButton);
    ASSERT_EQ(cut.size(), 1);
    const Take handed = cut[0][0].value<Take>();
    // The take handed on carries both choices: section 0 keeps entry 0 and section 2 keeps entry
    // 3.
    EXPECT_EQ(handed.keptAttempt(0), 0);
    EXPECT_EQ(handed.keptAttempt(2), 3);
}
