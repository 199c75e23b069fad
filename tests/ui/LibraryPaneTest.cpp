/*
 * Drives a real library pane in its own window with synthetic clicks and keys, then checks what it
 * shows, what it announces to screen readers and what it changes in the store. Each test builds a
 * PaneFixture, usually loads recordings, acts through the store, the preferences or a widget, and
 * reads the result back from the others. Controls are found by their spoken name, so changing a
 * wording breaks lookups as well as text checks. Rows are widgets only around the view, so
 * geometry comes from the list's rowRect, while row() can return null. Tests that read positions
 * right after a jump turn on reduce motion first, since otherwise the list is still scrolling.
 */
#include "platform/Typography.h"
#include "tests/support/Watchdog.h"
#include "tests/ui/LibraryPaneTestSupport.h"

#include "ui/library/FileButtons.h"
#include "ui/library/LibrarySectionLayout.h"
#include "ui/library/TextSizeSlider.h"
#include "ui/widgets/TabularLabel.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>

using namespace Qt::Literals::StringLiterals;

TEST(LibraryPane, SummaryCountsSectionsAndTotalsInMinutes) {
    // Minutes never roll over into hours: 3000 + 600 seconds make 60:00. Seconds do carry into
    // minutes, so 59 + 1 gives 1:00 and not 0:60.
    const struct {
        QList<Recording> library;
        QString summary;
    } cases[] = {
        {{}, u"0 sections · 0:00 total"_s},
        {{scriptOf({10})}, u"1 sections · 0:10 total"_s}, // the word stays plural
        {{scriptOf({3000, 600})}, u"2 sections · 60:00 total"_s},
        {{scriptOf({59, 1})}, u"2 sections · 1:00 total"_s},
    };
    for (const auto& c : cases) {
        // A new pane and store for each case, so a summary left from the previous library cannot
        // satisfy the check.
        PaneFixture f;
        f.loadWith(c.library);
        EXPECT_TRUE(f.shows(c.summary)) << c.summary.toStdString();
    }
}

TEST(LibraryPane, ChoosingAScriptSelectsItAndListsItsSections) {
    PaneFixture f;
    const Recording first = makeRecording(2, 10, u"First"_s);
    // The tags are part of the title and must come back unchanged as the chooser's item text
    // below.
    const Recording second = makeRecording(5, 20, u"Second <b>bold</b>"_s);
    f.loadWith({first, second});
    auto* chooser = f.control<QComboBox>(u"Saved script"_s);
    ASSERT_NE(chooser, nullptr);
    // Exactly one entry per script; a placeholder entry would shift the indexes used below.
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->currentText(), u"First"_s);
    EXPECT_EQ(f.list()->boundRows().size(), 2);

    // On a closed combo box Down moves straight to the next item, which has to reach the store as
    // a choice and not merely change the displayed text.
    QTest::keyClick(chooser, Qt::Key_Down);
    EXPECT_EQ(f.store().selected(), second.id);
    EXPECT_EQ(chooser->itemText(1), second.title);
    EXPECT_TRUE(f.shows(u"5 sections · 1:40 total"_s));
    // Five sections of 20 seconds give the 1:40 above. The last row must exist as a widget before
    // its name can be read.
    ASSERT_NE(f.row(4), nullptr);
    // There is no "Current section." prefix, because choosing a script leaves its first section
    // current, not its fifth.
    EXPECT_EQ(spokenName(f.row(4)), u"Section 5, 20 seconds. Say line 5"_s);

    // A selection made elsewhere shows in the chooser without choosing again.
    f.store().choose(first.id);
    EXPECT_EQ(chooser->currentIndex(), 0);
}

// Qt's combo box on Linux names itself after its current item; assistive technologies take "Saved script"
// from the label that names it, which the bus reports as labelled-by (see tests/desktop).
TEST(LibraryPane, TheChooserIsLabelledSavedScriptAndNamedAfterTheScript) {
    PaneFixture f;
    f.loadWith({makeRecording(2, 10, u"Product tour"_s)});
    auto* chooser = f.control<QComboBox>(u"Saved script"_s);
    ASSERT_NE(chooser, nullptr);
    // Asks the accessibility interface directly, because spokenName would return the widget's own
    // accessible name first and hide what Qt reports.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(chooser);
    EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
    EXPECT_EQ(accessible->text(QAccessible::Name), u"Product tour"_s);
    QStringList labels;
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
        labels << label->text(QAccessible::Name);
    // Comparing the whole list also catches a second label attached to the same chooser.
    EXPECT_EQ(labels, QStringList{u"Saved script"_s});
}

TEST(LibraryPane, EditAndTheTrashButtonSitAtTheStylesSpacing) {
    PaneFixture f;
    f.loadWith({makeRecording(2)});
    QWidget* edit = f.control(u"Edit"_s);
    QWidget* trash = f.control(u"Delete script"_s);
    ASSERT_TRUE(edit && trash);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1: with Edit covering
    // 0 to 99 and the trash button starting at 106, the gap is 106 - 99 - 1 = 6.
    const int gap = trash->geometry().left() - edit->geometry().right() - 1;
    EXPECT_EQ(gap, f.pane->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
}

TEST(LibraryPane, RowsAreNumberedAndLabelledForScreenReaders) {
    // The index counts from zero and the number from one. Two digits are a minimum, not a limit: 8
    // gives "09", while 99 gives "100".
    for (const auto& [index, number] : {std::pair{0, "01"}, {8, "09"}, {9, "10"}, {99, "100"}, {999, "1000"}})
        EXPECT_EQ(LibrarySectionLayout::numberText(index), QString::fromLatin1(number));

    PaneFixture f;
    Recording script = makeRecording(3);
    // Empties the second section's text to separate what is spoken from what is drawn for a
    // section without a script.
    script.cues[1].script.clear();
    f.loadWith({script});
    LibrarySectionRow* current = f.row(0);
    LibrarySectionRow* silent = f.row(1);
    ASSERT_TRUE(current && silent);
    EXPECT_EQ(spokenName(current), u"Current section. Section 1, 10 seconds. Say line 1"_s);
    // The name stops after the duration, trailing space included; the "No script text" placeholder
    // is only for the eye.
    EXPECT_EQ(spokenName(silent), u"Section 2, 10 seconds. "_s);
    EXPECT_EQ(LibrarySectionLayout::shownScript(script.cues[1]), u"No script text"_s);
    EXPECT_EQ(current->accessibleDescription(), u"Cue this section and pause playback"_s);
    // The current row is taller by its "Current section" label.
    EXPECT_GT(f.list()->rowRect(0).height(), f.list()->rowRect(2).height());
}

TEST(LibraryPane, PressingARowCuesItsSectionAndPauses) {
    PaneFixture f;
    f.loadWith({makeRecording(4)});
    // Playback has to be running first, or the paused state after the click would prove nothing.
    f.store().toggle();
    ASSERT_TRUE(f.store().running());
    LibrarySectionRow* third = f.row(2);
    ASSERT_NE(third, nullptr);
    QTest::mouseClick(third, Qt::LeftButton);
    EXPECT_EQ(f.store().index(), 2);
    EXPECT_FALSE(f.store().running());
    // Rows are looked up again by index, so the check does not depend on the clicked widget still
    // standing for the same section.
    EXPECT_TRUE(spokenName(f.row(2)).startsWith(u"Current section. Section 3"_s));
    EXPECT_FALSE(spokenName(f.row(0)).startsWith(u"Current section. "_s));
    // The keyboard reaches the rows too: Down moves focus, Space cues.
    f.row(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.row(2), Qt::Key_Down);
    ASSERT_TRUE(f.row(3)->hasFocus());
    QTest::keyClick(f.row(3), Qt::Key_Space);
    EXPECT_EQ(f.store().index(), 3);
}

TEST(LibraryPane, ALongScriptBuildsOnlyTheRowsInView) {
    PaneFixture f;
    f.loadWith({longScript(1000)});
    // With 1000 sections loaded, only 2 to 19 row widgets may exist; the loose bounds leave room
    // for different fonts and row heights.
    const qsizetype built = f.list()->boundRows().size();
    EXPECT_GT(built, 1);
    EXPECT_LT(built, 20);
    // The last section is reachable and its row is made when it comes into view.
    f.accessibility.setReduceMotion(true);
    f.store().jump(999);
    ASSERT_NE(f.row(999), nullptr);
    EXPECT_EQ(spokenName(f.row(999)), u"Current section. Section 1000, 10 seconds. Say line 1000"_s);
    // Still under 20 after showing both ends of the script, so rows that leave the view must not
    // pile up.
    EXPECT_LT(f.list()->boundRows().size(), 20);
    QScrollBar* bar = f.list()->verticalScrollBar();
    EXPECT_EQ(bar->value(), bar->maximum()); // the last row cannot be centred: the list ends there
    EXPECT_GE(f.list()->viewport()->height(), f.list()->rowRect(999).bottom());
}

TEST(LibraryPane, TheCurrentSectionIsCentredAtOnceWithReduceMotionElseAnimated) {
    for (const bool reduce : {true, false}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "animated");
        PaneFixture f;
        // Set before the jump, because the jump is what starts the scroll, either at once or
        // animated.
        f.accessibility.setReduceMotion(reduce);
        f.loadWith({longScript(200)});
        f.store().jump(120);
        if (reduce) {
            // One pixel of slack covers the integer rounding of the two centres.
            EXPECT_LE(std::abs(f.offCentre(120)), 1);
        } else {
            // Read before the event loop runs again, so an animated scroll can hardly have started
            // and the row is still far from the centre.
            EXPECT_GT(std::abs(f.offCentre(120)), 100); // on its way
            // qWaitFor keeps processing events, which the animation needs in order to advance, and
            // stops as soon as the row is centred.
            EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(f.offCentre(120)) <= 1; }, 3000))
                << f.offCentre(120);
        }
        ASSERT_NE(f.row(120), nullptr);
        EXPECT_TRUE(f.row(120)->isVisible());
    }
}

TEST(LibraryPane, ARowTallerThanTheListShowsFromItsTitle) {
    PaneFixture f;
    f.accessibility.setReduceMotion(true);
    Recording script = longScript(20);
    // The text is 19 characters repeated 200 times, 3800 in all, enough to make this one row
    // taller than the viewport.
    script.cues[10].script = u"Many words to say. "_s.repeated(200);
    f.loadWith({script});
    f.store().jump(10);
    ASSERT_GT(f.list()->rowRect(10).height(), f.list()->viewport()->height());
    // Centring would hide the title: a 2000 pixel row in a 600 pixel viewport would start at -700.
    // Such a row is placed by its top edge instead.
    EXPECT_EQ(f.list()->rowRect(10).top(), 18);
    f.store().jump(11); // and an ordinary row is centred again
    EXPECT_LE(std::abs(f.offCentre(11)), 1);
}

// Rows are estimated until they come into view; one measured taller or shorter must not move the rows
// already shown.
TEST(LibraryPane, ScrollingUpIntoRowsNotMeasuredYetKeepsTheRowsInViewSteady) {
    PaneFixture f;
    f.accessibility.setReduceMotion(true);
    Recording script = longScript(200);
    // The remainder runs from 0 to 12, so texts hold 10 to 22 words, or 50 to 110 characters.
    // Neighbouring rows differ in height, and a single estimate cannot fit them all.
    for (qsizetype i = 0; i < script.cues.size(); ++i)
        script.cues[i].script = u"WWWW "_s.repeated(10 + int(i % 13)); // wider than an average text
    f.loadWith({script});
    // Jumping straight here leaves the rows just above unmeasured, so the scrolling below has to
    // measure them as they appear.
    f.store().jump(150);
    QScrollBar* bar = f.list()->verticalScrollBar();
    for (int step = 0; step < 60; ++step) {
        // Picks a row that is already built at each step and follows that same row across the
        // scroll.
        const qsizetype shown = f.list()->boundRows().constFirst()->index();
        const int before = f.list()->rowRect(shown).top();
        // The value is read afresh each time, since the list may adjust it when a measured height
        // replaces an estimate.
        bar->setValue(bar->value() - 20);
        // Scrolling back by 20 must move the row down by exactly 20. If a row above turned out 30
        // pixels taller than estimated and the offset were not corrected, it would move by 50.
        ASSERT_EQ(f.list()->rowRect(shown).top(), before + 20) << "step " << step << ", section " << shown;
    }
}

TEST(LibraryPane, TheTextSizeSliderStoresTheSizeAndKeepsTheCurrentRowCentred) {
    PaneFixture f;
    f.accessibility.setReduceMotion(true);
    f.loadWith({longScript(300)});
    f.store().jump(150);
    ASSERT_LE(std::abs(f.offCentre(150)), 1);
    const int before = f.list()->rowRect(150).height();

    auto* slider = f.control<TextSizeSlider>(u"Script text size"_s);
    ASSERT_NE(slider, nullptr);
    // The starting size matters below: 15 presses of one point each go from 25 to exactly 40, the
    // upper end.
    EXPECT_EQ(slider->value(), 25);
    EXPECT_TRUE(f.shows(u"25 pt"_s));
    for (int step = 0; step < 15; ++step)
        QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(f.preferences->scriptTextSize(), 40);
    EXPECT_TRUE(f.shows(u"40 pt"_s));
    // The spoken value spells out "points", unlike the "pt" shown beside the slider.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(slider)->text(QAccessible::Value), u"40 points"_s);
    EXPECT_GT(f.list()->rowRect(150).height(), before);
    // The rows above grow too, so keeping the old scroll offset would push the current row away
    // from the centre.
    EXPECT_LE(std::abs(f.offCentre(150)), 1);
    QTest::keyClick(slider, Qt::Key_Right); // the range ends at 40
    EXPECT_EQ(f.preferences->scriptTextSize(), 40);

    // A size stored elsewhere (the settings window) moves the slider and the list alike.
    f.preferences->setScriptTextSize(18.7);
    // The fraction is dropped, not rounded: 18.7 reads as 18, not 19.
    EXPECT_EQ(slider->value(), 18);
    EXPECT_TRUE(f.shows(u"18 pt"_s));
    EXPECT_LE(std::abs(f.offCentre(150)), 1);
}

// The size beside the slider is in the interface's face, not a typewriter's, and keeps one width.
TEST(LibraryPane, TheTextSizeFigureIsInTheInterfaceFaceAndKeepsItsWidth) {
    PaneFixture f;
    TabularLabel* figure = nullptr;
    // Found by its text, as the pane may hold other labels of this type; "25 pt" is the size
    // before anything is stored.
    for (TabularLabel* label : f.pane->findChildren<TabularLabel*>())
        if (label->text() == u"25 pt"_s)
            figure = label;
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->font().family(), Typography::font(TextStyle::Caption).family());
    EXPECT_EQ(figure->font().pointSizeF(), Typography::font(TextStyle::Caption).pointSizeF());
    const qreal width = figure->naturalWidth();
    // Covers the whole range. All these sizes have two digits, so the width holds only if the
    // digits are equally wide; otherwise 21 could come out narrower than 20.
    for (int points = 18; points <= 40; ++points) {
        f.preferences->setScriptTextSize(points);
        EXPECT_EQ(figure->naturalWidth(), width) << points;
    }
}

// A size written by hand or by another version is shown and drawn at the nearest end of the range.
TEST(LibraryPane, AStoredTextSizeOutsideTheRangeIsShownAndDrawnAtItsEnd) {
    // Gives the reference height of the second row in a separate pane at a given size. That row is
    // not the current one, so no extra label adds to its height.
    const auto rowHeightAt = [](double stored) {
        PaneFixture f;
        f.loadWith({longScript(3)});
        f.preferences->setScriptTextSize(stored);
        return f.list()->rowRect(1).height();
    };
    // Values above 40 end at 40 and values below 18 at 18, including 17.5, which is raised to the
    // lower end.
    const struct {
        double stored;
        int shown;
    } cases[] = {{1e9, 40}, {41, 40}, {-5, 18}, {0, 18}, {17.5, 18}};
    for (const auto& c : cases) {
        PaneFixture f;
        f.loadWith({longScript(3)});
        f.preferences->setScriptTextSize(c.stored);
        EXPECT_TRUE(f.shows(QString::number(c.shown) + u" pt"_s)) << c.stored;
        EXPECT_EQ(f.control<TextSizeSlider>(u"Script text size"_s)->value(), c.shown) << c.stored;
        // The figure and slider could be right while the text is drawn at the raw size, so the row
        // must be as tall as at the in-range size.
        EXPECT_EQ(f.list()->rowRect(1).height(), rowHeightAt(c.shown)) << c.stored;
    }
}

TEST(LibraryPane, FileButtonsTakeOneRowOnlyWhenItFits) {
    // Wider than the fixture's usual 560, so that all three buttons fit side by side.
    PaneFixture f(1000);
    FileButtons* buttons = f.pane->fileButtons();
    EXPECT_EQ(buttons->arrangement(), FileButtons::Arrangement::OneRow);
    EXPECT_EQ(buttons->formatButton()->y(), buttons->importButton()->y());
    EXPECT_GT(buttons->exportButton()->x(), buttons->formatButton()->x());

    f.pane->resize(400, 800);
    // The arrangement may change only once the resize has been processed, so this polls instead of
    // checking once.
    QTRY_COMPARE(buttons->arrangement(), FileButtons::Arrangement::TwoRows);
    // In two rows, import and export stay together on the first and the format button moves below
    // them.
    EXPECT_EQ(buttons->exportButton()->y(), buttons->importButton()->y());
    EXPECT_GT(buttons->formatButton()->y(), buttons->importButton()->geometry().bottom());
    EXPECT_LE(buttons->exportButton()->geometry().right(), buttons->width());
    // The container has to grow with the second row, or the format button would be cut off.
    EXPECT_GE(buttons->height(), buttons->formatButton()->geometry().bottom());
}

TEST(LibraryPane, CommandButtonsTriggerTheWindowsActionsAndFollowThem) {
    using Command = WindowCommands::Command;
    // Pairs each button's spoken name with the window command it must stand for.
    const struct {
        QString button;
        Command command;
    } cases[] = {
        {u"New script"_s, Command::NewScript},
        {u"Edit"_s, Command::EditScript},
        {u"Delete script"_s, Command::DeleteScript},
        {u"Import Markdown…"_s, Command::ImportMarkdown},
        {u"Script format & prompt"_s, Command::FormatHelp},
        {u"Export…"_s, Command::ExportScript},
    };
    PaneFixture f;
    f.loadWith({makeRecording(2)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        QAction* action = f.parts.actions.action(c.command);
        auto* button = f.control<QAbstractButton>(c.button);
        ASSERT_NE(button, nullptr);
        // Followed, not copied: the action's state is the button's whichever way it goes.
        action->setEnabled(false);
        EXPECT_FALSE(button->isEnabled());
        action->setEnabled(true);
        EXPECT_TRUE(button->isEnabled());
        // Removes every receiver of the signal, so it must come before the spy is created or the
        // spy would be cut off too.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr); // opens nothing here
        QSignalSpy triggered(action, &QAction::triggered);
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one: a button wired to its action twice would count 2.
        EXPECT_EQ(triggered.count(), 1);
    }
    EXPECT_EQ(f.control(u"Delete script"_s)->toolTip(), u"Delete script"_s);
    EXPECT_EQ(f.control(u"New script"_s)->toolTip(), u"New script"_s);
}

TEST(LibraryPane, TheBannerAsksForRecoveryAndForTheFolder) {
    PaneFixture f;
    // Text that is not valid JSON makes the load fail, which brings up the banner with its two
    // buttons.
    f.harness.library.writeBytes("{ not json");
    awaitVoid(f.store().load());
    QSignalSpy recovery(f.pane.get(), &LibraryPane::recoveryRequested);
    QSignalSpy folder(f.pane.get(), &LibraryPane::showLibraryFolderRequested);
    QTest::mouseClick(f.control<QAbstractButton>(u"Back up original and start a new library…"_s),
                      Qt::LeftButton);
    QTest::mouseClick(f.control<QAbstractButton>(u"Show library folder"_s), Qt::LeftButton);
    EXPECT_EQ(recovery.count(), 1);
    EXPECT_EQ(folder.count(), 1);
    EXPECT_TRUE(f.store().needsRecovery()); // the window confirms before anything is replaced
}

// Qt lays out a run without a break opportunity in time that grows with the square of its length when it
// may break at word boundaries: a saved script with a million letters in a row froze every start.
TEST(LibraryPane, TextsOfAMillionCharactersShowWithoutFreezing) {
    // One letter repeated, with no space or hyphen where a line could break.
    const QString run(1'000'000, u'a');
    const struct {
        const char* name;
        QString title;
        QString script;
    } cases[] = {
        {"an unbroken script text", u"Long"_s, run},
        {"words, then an unbroken run", u"Long"_s, u"Say these words first. "_s.repeated(10) + run},
        {"an unbroken title", run, u"Say it."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneFixture f;
        f.accessibility.setReduceMotion(true);
        Recording script = longScript(3);
        // The script's own title is the long run in every case, so the chooser has to cope with it
        // as well as the rows.
        script.title = run;
        script.cues[0].title = c.title;
        script.cues[0].script = c.script;
        {
            // The inner block limits the watchdog to loading and painting; it is gone before the
            // checks below run.
            const Watchdog watchdog(std::chrono::seconds(10), c.name);
            f.loadWith({script});
            f.pane->grab(); // paints every row in view
        }
        // Loading leaves the first section current, so the row with the long text is in view and
        // must have a widget.
        ASSERT_NE(f.row(0), nullptr);
        // Broken into lines at the row's width, and shown from its top.
        EXPECT_GT(f.list()->rowRect(0).height(), 100'000);
        EXPECT_EQ(f.list()->rowRect(0).top(), 18);
    }
}
