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

using namespace Qt::Literals::StringLiterals;

namespace {

// The sample take, its last section cut short so that one section comes in under its plan.
Take shortenedTake() {
    Take take = longTake();
    take.entries[2].leftAt = 4500;
    return take;
}

Recording planOf(const Take& take) {
    Recording script{take.scriptId, take.scriptTitle, {}};
    for (const TakeSection& section : take.sections)
        script.cues.append({section.id, section.title, section.plannedSeconds, u"Read"_s});
    return script;
}

} // namespace

TEST(TakeSheet, ShowsPlanAgainstTakeAndMarksOverruns) {
    const Take take = shortenedTake();
    Take earlier = longTake();
    earlier.id = QUuid::createUuid();
    Take otherScript = longTake();
    otherScript.id = QUuid::createUuid();
    otherScript.scriptId = QUuid::createUuid();
    TakeSheet sheet(take, planOf(take), {earlier, take, otherScript});

    auto* table = sheet.findChild<QTableWidget*>();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->accessibleName(), u"Sections planned and taken"_s);
    const QStringList expected[] = {{u"10:00"_s, u"10:05"_s, u"+0:05 over"_s},
                                    {u"50:00"_s, u"50:30"_s, u"+0:30 over"_s},
                                    {u"15:00"_s, u"13:55"_s, u"\u22121:05 under"_s}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table->item(row, 0)->text(), take.sections[row].title);
        for (int column = 1; column < 4; ++column)
            EXPECT_EQ(table->item(row, column)->text(), expected[row][column - 1]) << row << ',' << column;
    }
    EXPECT_TRUE(table->item(0, 3)->font().bold());
    EXPECT_FALSE(table->item(2, 3)->font().bold());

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
    EXPECT_EQ((QList<qint64>{timed.cues[0].seconds, timed.cues[1].seconds, timed.cues[2].seconds}),
              (QList<qint64>{605, 3030, 835}));
    EXPECT_EQ(timed.cues[0].script, u"Read"_s);
}

// A section's time is counted as the exported chapters count it, so a half-second section reads 0:00 in
// both, and the sections add up to the total; the table is one stop for Tab.
TEST(TakeSheet, CountsSecondsAsTheChaptersDoAndIsOneTabStop) {
    Take take = longTake();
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
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), table);
}
