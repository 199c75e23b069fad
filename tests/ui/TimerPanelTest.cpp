/*
 * Drives the timer panel with a hand-set clock and compares what its widgets show, enable or
 * announce with expected values. A test builds a PanelHarness, usually loads a script, starts it
 * through the store or a button, and then moves the clock with at(). For the table of playback
 * states, shownBy() gathers the whole panel into one Shown value that is compared at once; the
 * other tests read single widgets. Playback starts with the clock at 100, so an expected time is
 * the clock reading less 100, less the sections already played.
 */
#include "platform/SymbolIcon.h"
#include "tests/ui/TimerPanelTestSupport.h"

#include <QAccessible>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Everything that tells one playback state from another, as the panel shows it.
struct Shown {
    QString state, title, time;
    bool dots;
    QString counter, nextUp, action, symbol, hint, figures;
    // Whether each button is enabled; startPause is the one whose label changes with the playback
    // state.
    bool previous, startPause, next, restart;
    // Rounded to two decimals by shownBy(), so the exact comparison below holds: 75 s of 165 s is
    // 0.4545 and becomes 0.45.
    double barFraction;

    // Compares field by field, so a field added to Shown joins the comparison without further
    // work, but has to be added to PrintTo by hand.
    friend bool operator==(const Shown&, const Shown&) = default;
    // GoogleTest finds this through argument-dependent lookup and prints both values with it when
    // a case fails.
    friend void PrintTo(const Shown& s, std::ostream* out) {
        *out << "{" << s.state.toStdString() << " | " << s.title.toStdString() << " | "
             << s.time.toStdString() << " | dots " << s.dots << " | " << s.counter.toStdString() << " | "
             << s.nextUp.toStdString() << " | " << s.action.toStdString() << " " << s.symbol.toStdString()
             << " | " << s.hint.toStdString() << " | " << s.figures.toStdString() << " | enabled "
             << s.previous << s.startPause << s.next << s.restart << " | bar " << s.barFraction << "}";
    }
};

// The one shown label under `root` whose text is one of `candidates`.
QString shownOneOf(QWidget* root, const QStringList& candidates) {
    // Stays empty when no candidate is shown, so a missing label turns up as a mismatch in the
    // caller's comparison.
    QString found;
    for (const QString& text : candidates)
        if (showsText(root, text)) {
            // Two candidates shown at once fail the test, but the loop goes on and returns the
            // later one.
            EXPECT_TRUE(found.isEmpty()) << "both " << found.toStdString() << " and " << text.toStdString();
            found = text;
        }
    return found;
}

// Reads the panel as a user sees it. The titles it looks for are Intro and Outro, so a script with
// other section titles would come back with an empty title.
Shown shownBy(PanelHarness& h) {
    QWidget* panel = h.panel;
    const QString action = h.store->actionLabel();
    // Looked up by the label the store gives its current action. If the panel has no such button,
    // the action and symbol come back empty and startPause false, which fails the comparison
    // instead of crashing.
    QAbstractButton* startPause = h.button(action);
    QProgressBar* bar = h.bar();
    // Finds a visible label whose text varies, such as a section count. The anchors demand that
    // the whole text match, and the result then serves as a candidate for shownOneOf().
    const auto labelMatching = [&](const QString& pattern) {
        const QRegularExpression expression(u"^"_s + pattern + u"$"_s);
        for (QLabel* label : panel->findChildren<QLabel*>())
            if (label->isVisibleTo(panel) && expression.match(label->text()).hasMatch())
                return label->text();
        return QString();
    };
    // Aggregate initialization matches values to fields by position. Neighbouring strings or bools
    // in the wrong order would still compile, so keep this list in step with the struct.
    return Shown{
        shownOneOf(panel, {u"Loading"_s, u"Complete"_s, u"Waiting"_s, u"Running"_s, u"Paused"_s, u"Ready"_s}),
        shownOneOf(panel, {u"Script complete"_s, u"Create a script to begin"_s, u"Intro"_s, u"Outro"_s}),
        h.clockDisplay()->text(),
        h.dots()->isVisibleTo(panel),
        shownOneOf(panel, {u"All sections finished"_s, labelMatching(u"Section \\d+ of \\d+"_s)}),
        shownOneOf(panel, {u"Ready to replay"_s, u"Final section"_s, labelMatching(u"Next: .*"_s)}),
        startPause ? startPause->text() : QString(),
        startPause ? SymbolIcon::symbolOf(startPause) : QString(),
        shownOneOf(panel, {u"Space to start / pause"_s, u"Press Finish to complete this script."_s,
                           u"Holding this section. Press Next when ready."_s}),
        h.figures(),
        h.button(u"Previous section"_s)->isEnabled(),
        startPause && startPause->isEnabled(),
        h.button(u"Next section"_s)->isEnabled(),
        h.button(u"Restart script"_s)->isEnabled(),
        std::round(100.0 * bar->value() / bar->maximum()) / 100.0,
    };
}

} // namespace

// Every playback state, and no script at all, as the panel shows them (a script of 75 s and 90 s).
TEST(TimerPanel, StatesTable) {
    const QString space = u"Space to start / pause"_s;
    const QString holding = u"Holding this section. Press Next when ready."_s;
    const QString next = u"Next: Outro · 1:30"_s;
    struct Case {
        const char* state; // one of playbackStates()
        Shown shown;
    };
    // The script lasts 165 s. Paused with 0:03 left, Intro has played 72 s, hence 1:12 in the
    // figures and 72 / 165 = 0.44 on the bar. Cueing Outro counts the whole of Intro as passed,
    // even though nothing was played.
    const Case cases[] = {
        {"Loading",
         {u"Loading"_s, u"Create a script to begin"_s, u"0:00"_s, false, u"Section 0 of 0"_s,
          u"Final section"_s, u"Start"_s, u"play.fill"_s, space, u"0:00 / 0:00"_s, false, false, false, false,
          0}},
        {"No script selected",
         {u"Ready"_s, u"Create a script to begin"_s, u"0:00"_s, false, u"Section 0 of 0"_s,
          u"Final section"_s, u"Start"_s, u"play.fill"_s, space, u"0:00 / 0:00"_s, false, false, false, false,
          0}},
        {"Ready",
         {u"Ready"_s, u"Intro"_s, u"1:15"_s, false, u"Section 1 of 2"_s, next, u"Start"_s, u"play.fill"_s,
          space, u"0:00 / 2:45"_s, false, true, true, true, 0}},
        {"Ready on the last section",
         {u"Ready"_s, u"Outro"_s, u"1:30"_s, false, u"Section 2 of 2"_s, u"Final section"_s, u"Start"_s,
          u"play.fill"_s, space, u"1:15 / 2:45"_s, true, true, false, true, 0.45}},
        {"Running",
         {u"Running"_s, u"Intro"_s, u"0:42"_s, false, u"Section 1 of 2"_s, next, u"Pause"_s, u"pause.fill"_s,
          space, u"0:33 / 2:45"_s, false, true, true, true, 0.2}},
        {"Paused in the countdown",
         {u"Paused"_s, u"Intro"_s, u"0:03"_s, true, u"Section 1 of 2"_s, next, u"Resume"_s, u"play.fill"_s,
          space, u"1:12 / 2:45"_s, false, true, true, true, 0.44}},
        {"Waiting, a next section exists",
         {u"Waiting"_s, u"Intro"_s, u"0:00"_s, false, u"Section 1 of 2"_s, next, u"Next"_s, u"forward.fill"_s,
          holding, u"1:15 / 2:45"_s, false, true, true, true, 0.45}},
        {"Waiting on the last section",
         {u"Waiting"_s, u"Outro"_s, u"0:00"_s, false, u"Section 2 of 2"_s, u"Final section"_s, u"Finish"_s,
          u"play.fill"_s, u"Press Finish to complete this script."_s, u"2:45 / 2:45"_s, true, true, false,
          true, 1}},
        {"Complete",
         {u"Complete"_s, u"Script complete"_s, u"0:00"_s, false, u"All sections finished"_s,
          u"Ready to replay"_s, u"Replay"_s, u"play.fill"_s, space, u"2:45 / 2:45"_s, true, true, false, true,
          1}},
    };
    // Compares the counts only: a state added to playbackStates() without a row here stops the
    // test before the first case.
    ASSERT_EQ(std::size(cases), playbackStates().size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // A new harness for each case, so that reachState() starts from the same point whatever
        // the case before it did.
        PanelHarness h;
        reachState(h, c.state);
        EXPECT_EQ(shownBy(h), c.shown);
    }
}

// The time display rounds up, the progress row rounds down, and both turn at the same moment.
TEST(TimerPanel, WholeSecondsShown) {
    struct Case {
        qint64 section;
        double clock; // started at 100
        QString time, name, figures;
    };
    // At 100.7 a 10 s section has 9.3 s left and 0.7 s played, shown as 0:10 and 0:00. At 101
    // exactly 9 s are left and 1 s is played, so both texts change together. Minutes run on past
    // 59: 3600 s reads 60:00.
    const Case cases[] = {
        {75, 100, u"1:15"_s, u"75 seconds remaining"_s, u"0:00 / 1:15"_s},
        {10, 100.7, u"0:10"_s, u"10 seconds remaining"_s, u"0:00 / 0:10"_s},
        {10, 100.99, u"0:10"_s, u"10 seconds remaining"_s, u"0:00 / 0:10"_s},
        {10, 101, u"0:09"_s, u"9 seconds remaining"_s, u"0:01 / 0:10"_s},
        {3600, 100, u"60:00"_s, u"3600 seconds remaining"_s, u"0:00 / 60:00"_s},
        {10, 110, u"0:00"_s, u"0 seconds remaining"_s, u"0:10 / 0:10"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        PanelHarness h;
        h.loadWith({scriptOf({c.section})});
        // Started while the clock still reads 100, which makes c.clock - 100 the time played.
        h.store->toggle();
        h.at(c.clock);
        EXPECT_EQ(h.clockDisplay()->text(), c.time);
        EXPECT_EQ(h.clockDisplay()->accessibleName(), c.name);
        EXPECT_EQ(h.figures(), c.figures);
    }
}

// The dots over the last seconds of sections of 10 s, 6 s and 4 s played in a row from clock 100.
TEST(TimerPanel, DotsFollowTheCountdownWindow) {
    struct Case {
        double clock;
        bool shown;
        int lit;
    };
    // The rows fit a window of 5 s for the 10 s section and 3 s for the 6 s one, with a dot going
    // out after each third. At 106.6 there are 3.4 s left, more than two thirds of 5 s, so three
    // dots are lit; at 107 there are 3 s left, so two are.
    const Case cases[] = {
        {104.99, false, 0}, {105, true, 3},  {106.6, true, 3},  {107, true, 2},
        {108.3, true, 2},   {109, true, 1},  {109.99, true, 1},                   // 10 s section ends at 110
        {112.99, false, 0}, {113, true, 3},  {114, true, 2},    {115.5, true, 1}, // 6 s section ends at 116
        {116.5, false, 0},  {118, false, 0}, {119.9, false, 0},                   // 4 s: never
    };
    // One harness plays through all the rows, so their clock values must keep rising; each section
    // is reached by the one before it running out.
    PanelHarness h;
    h.loadWith({scriptOf({10, 6, 4})});
    h.store->toggle();
    // Measured at the start, while the dots are still hidden, so a layout that moved when they
    // appear would be caught.
    const int rowBottom = h.dots()->geometry().bottom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        h.at(c.clock);
        ASSERT_EQ(h.dots()->isVisibleTo(h.panel), c.shown);
        // The number of lit dots is compared only while the row is shown; the 0 in the other rows
        // is a filler.
        if (c.shown) {
            EXPECT_EQ(h.litDots(), c.lit);
        }
        // Shown or not, the row keeps its place, and is exposed to assistive technologies only when shown.
        EXPECT_EQ(h.dots()->geometry().bottom(), rowBottom);
        EXPECT_EQ(h.dots()->height(), CountdownDots::rowHeight);
        // Asks Qt's accessibility layer, not the widget: the row keeps its name throughout, and
        // only its invisible state follows the countdown.
        QAccessibleInterface* dots = QAccessible::queryAccessibleInterface(h.dots());
        EXPECT_EQ(dots->state().invisible, !c.shown);
        EXPECT_EQ(dots->text(QAccessible::Name), u"Section ending soon"_s);
    }
}

// A section paused inside its window keeps its dots as they were, however long the pause.
TEST(TimerPanel, PausedCountdownKeepsItsDots) {
    PanelHarness h;
    h.loadWith({scriptOf({10, 6})});
    h.store->toggle();
    // 2.5 s of the first section are left, half of its 5 s window, which lights two dots.
    h.at(107.5);
    h.startPause()->click();
    // Far beyond 116, where both sections would have ended had the pause not stopped the
    // countdown.
    h.at(500);
    EXPECT_TRUE(h.dots()->isVisibleTo(h.panel));
    EXPECT_EQ(h.litDots(), 2);
    EXPECT_EQ(h.store->stateLabel(), u"Paused"_s);
}

// Previous, Next and Restart cue a section stopped; the start/pause button labelled Next starts it.
TEST(TimerPanel, ButtonsCallTheStore) {
    PanelHarness h;
    h.loadWith({introOutro()});
    // Nothing is playing yet, so this only moves the cue. With two sections, index 1 is the last
    // and Next has nowhere to go.
    h.button(u"Next section"_s)->click();
    EXPECT_EQ(h.store->index(), 1);
    EXPECT_FALSE(h.button(u"Next section"_s)->isEnabled());
    h.button(u"Previous section"_s)->click();
    EXPECT_EQ(h.store->index(), 0);
    EXPECT_FALSE(h.button(u"Previous section"_s)->isEnabled());
    EXPECT_EQ(h.button(u"Previous section"_s)->toolTip(), u"Previous section"_s);
    EXPECT_EQ(h.button(u"Next section"_s)->toolTip(), u"Next section"_s);

    // Without auto advance, Intro's 75 s from clock 100 end in Waiting at 175 instead of running
    // on into Outro.
    h.store->setAutoAdvance(false);
    h.button(u"Start"_s)->click();
    h.at(175);
    ASSERT_EQ(h.store->stateLabel(), u"Waiting"_s);
    // While the store waits, two buttons lead on. This one cues Outro and leaves it stopped; the
    // start/pause button, labelled Next at that moment, also starts it, as checked further down.
    h.button(u"Next section"_s)->click();
    EXPECT_EQ(h.store->index(), 1);
    EXPECT_EQ(h.store->stateLabel(), u"Ready"_s);
    EXPECT_EQ(h.clockDisplay()->text(), u"1:30"_s);

    // Back to Intro for the second way on. The clock stands at 175, so the section reaches zero at
    // 250.
    h.store->jump(0);
    h.button(u"Start"_s)->click();
    h.at(250);
    h.button(u"Next"_s)->click();
    EXPECT_EQ(h.store->index(), 1);
    EXPECT_EQ(h.store->stateLabel(), u"Running"_s);
    EXPECT_EQ(h.clockDisplay()->text(), u"1:30"_s);

    // Pressed while Outro is running, so it has to stop playback as well as return to the first
    // section.
    h.button(u"Restart script"_s)->click();
    EXPECT_EQ(h.store->index(), 0);
    EXPECT_EQ(h.store->stateLabel(), u"Ready"_s);
}

// Space starts and pauses from anywhere in the window but a text field, and never from another window.
TEST(TimerPanel, SpaceStartsAndPausesOutsideTextFields) {
    PanelHarness h;
    auto* field = new QLineEdit(&h.window);
    auto* other = new QPushButton(u"Elsewhere"_s, &h.window);
    h.window.layout()->addWidget(field);
    h.window.layout()->addWidget(other);
    // Qt gives keyboard focus only within the active window, so the key presses below need this
    // wait first.
    h.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));

    other->setFocus();
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_FALSE(h.store->running()) << "no script: nothing to start";

    h.loadWith({introOutro()});
    // A focused push button normally takes Space as its own click; playback starting here shows
    // that the panel gets the key first.
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_TRUE(h.store->running());
    QTest::keyClick(other, Qt::Key_Space);
    EXPECT_EQ(h.store->stateLabel(), u"Paused"_s);

    // The store is paused with a script loaded, so a Space that reached it would resume playback.
    // The text check shows that the field received the key instead.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Space);
    EXPECT_FALSE(h.store->running());
    EXPECT_EQ(field->text(), u" "_s);

    // On the stack with h.window as its parent: declared after h, it is destroyed first and
    // removes itself from the window's children.
    QDialog sheet(&h.window);
    auto* sheetButton = new QPushButton(u"In the sheet"_s, &sheet);
    // Must come before show(), because Qt ignores a change of modality on a visible window until
    // it is hidden and shown again.
    sheet.setWindowModality(Qt::WindowModal);
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    sheetButton->setFocus();
    QTest::keyClick(sheetButton, Qt::Key_Space);
    EXPECT_FALSE(h.store->running());
}

// The end-of-section choice writes the stored preference and follows it when it changes elsewhere.
TEST(TimerPanel, EndOfSectionChoiceIsThePreference) {
    PanelHarness h;
    QWidget* choice = widgetNamed<QWidget>(h.panel, u"At section end"_s);
    ASSERT_NE(choice, nullptr);
    QAbstractButton* hold = buttonNamed(choice, u"Hold at zero"_s);
    QAbstractButton* automatic = buttonNamed(choice, u"Auto advance"_s);
    EXPECT_TRUE(automatic->isChecked()) << "the stored default";
    EXPECT_TRUE(showsText(h.panel, u"At section end"_s));
    // Usable while the library loads and with no script.
    EXPECT_TRUE(hold->isEnabled());
    hold->click();
    EXPECT_FALSE(h.preferences->autoAdvance());
    EXPECT_TRUE(h.preferences->isStored(Preferences::Key::AutoAdvance));
    // Set on the preference and not through the buttons, so the panel has to follow its changes;
    // the two choices must also stay exclusive.
    h.preferences->setAutoAdvance(true);
    EXPECT_TRUE(automatic->isChecked());
    EXPECT_FALSE(hold->isChecked());

    h.loadWith({introOutro()});
    // With Outro cued and no sheet open, Previous, Start and Restart are enabled, as the
    // StatesTable row for the last section shows, so it is the sheet that turns them off.
    h.store->jump(1);
    ASSERT_TRUE(h.parts.trigger(WindowCommands::Command::DeleteScript)); // a sheet opens
    for (const QString& name : {u"Previous section"_s, u"Start"_s, u"Next section"_s, u"Restart script"_s})
        EXPECT_FALSE(h.button(name)->isEnabled()) << name.toStdString();
}

// Secondary texts are primary at 80 %, full primary with increased contrast; the rest always full.
TEST(TimerPanel, ContrastSettingTurnsSecondaryTextPrimary) {
    PanelHarness h;
    h.loadWith({introOutro()});
    // Takes the first label with this text and reads the palette under the label's own foreground
    // role, the colour its plain text is drawn in.
    const auto alphaOf = [&](const QString& text) {
        for (QLabel* label : h.panel->findChildren<QLabel*>())
            if (label->text() == text)
                return label->palette().color(label->foregroundRole()).alpha();
        ADD_FAILURE() << "no label " << text.toStdString();
        // No colour has this alpha, so the caller's comparison fails as well.
        return -1;
    };
    const QStringList secondary{u"Section timer"_s,   u"Ready"_s,       u"Next: Outro · 1:30"_s,
                                u"Script progress"_s, u"0:00 / 2:45"_s, u"Space to start / pause"_s};
    const QStringList primary{u"Intro"_s, u"1:15"_s, u"Section 1 of 2"_s};
    // Both settings are applied to the same live panel, so the second pass also checks that labels
    // already shown are recoloured.
    for (const bool increased : {false, true}) {
        SCOPED_TRACE(increased);
        h.accessibility.setIncreaseContrast(increased);
        // 80 % of the full alpha of 255 is 204.
        for (const QString& text : secondary)
            EXPECT_EQ(alphaOf(text), increased ? 255 : 204) << text.toStdString();
        for (const QString& text : primary)
            EXPECT_EQ(alphaOf(text), 255) << text.toStdString();
    }
}
