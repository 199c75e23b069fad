/*
 * Builds the timer pane as one column and keeps it in step with the ClockPresenter it creates for
 * the Store. Each faceChanged runs showFace(), which hands the presenter's current face to the
 * labels, clock, dots and bar and ends in showButtons(). Input travels the other way: buttons are
 * bound to the window's commands, the section-end choice is written to Preferences, and the bar's
 * step count goes to the presenter as its resolution.
 */
#include "ui/timer/TimerPanel.h"

#include "library/ClockPresenter.h"
#include "library/Store.h"
#include "platform/Preferences.h"
#include "platform/SymbolIcon.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/timer/CountdownDots.h"
#include "ui/timer/ScriptProgress.h"
#include "ui/widgets/ActionBinding.h"
#include "ui/widgets/LayoutShield.h"
#include "ui/widgets/SegmentedChoice.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int itemSpacing = 20;
constexpr int controlSpacing = 14;
constexpr int buttonSpacing = 18;
constexpr int buttonRowInset = 4;
constexpr int flexibleMinimum = 10;
constexpr int nextUpMinimumHeight = 34;
constexpr int startPauseMinimumWidth = 105;
constexpr int startPauseMinimumHeight = 34;
constexpr int symbolSize = 20;

QLabel* textLabel(QWidget* parent, TextStyle style, QFont::Weight weight, const QString& text = {}) {
    auto* label = new QLabel(text, parent);
    // Left to itself, QLabel guesses the format and could render a title that contains tags as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    Typography::apply(label, style, weight);
    return label;
}

QLabel* centredLines(QLabel* label) {
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

QToolButton* symbolButton(QWidget* parent, const QString& symbol, const QString& name) {
    QToolButton* button = SymbolIcon::button(symbol, name, parent);
    button->setIconSize(QSize(symbolSize, symbolSize));
    button->setAutoRaise(true);
    return button;
}

// The constructor puts one above the title and one below the next-up label, so spare height falls
// on both sides of the clock group. The 10 pixels are a preferred height, which a tight layout may
// still squeeze.
QSpacerItem* flexibleSpace() {
    return new QSpacerItem(0, flexibleMinimum, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

TimerPanel::TimerPanel(Store& store, Preferences& preferences, const AccessibilitySettings& contrast,
                       const WindowCommands& commands, QWidget* parent)
    : QWidget(parent), m_store(store), m_preferences(preferences),
      m_presenter(new ClockPresenter(store, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(itemSpacing);
    layout->addLayout(buildHeader(contrast));
    layout->addSpacerItem(flexibleSpace());
    m_title = centredLines(textLabel(this, TextStyle::Title2, QFont::Medium));
    layout->addWidget(m_title);
    m_clock = new ClockDisplay;
    layout->addWidget(new LayoutShield(m_clock, this));
    m_dots = new CountdownDots(this);
    layout->addWidget(m_dots, 0, Qt::AlignHCenter);
    m_counter = centredLines(textLabel(this, TextStyle::Caption, QFont::DemiBold));
    layout->addWidget(m_counter);
    m_nextUp = centredLines(textLabel(this, TextStyle::Callout, QFont::Normal));
    // Keeps 34 pixels even when the text is empty, so the controls below don't shift when a short
    // next-up line comes or goes.
    m_nextUp->setMinimumHeight(nextUpMinimumHeight);
    TextTone::secondary(m_nextUp, &contrast);
    layout->addWidget(m_nextUp);
    layout->addSpacerItem(flexibleSpace());
    layout->addLayout(buildControls(contrast));

    // This order matters: follow() connects and binds the widgets built above, and showFace() ends
    // in showButtons(), which reads the m_lastTake that follow() sets.
    follow(commands);
    showFace();
}

// Returns a layout with no parent yet, as buildControls() and buildButtons() do; the caller's
// addLayout() takes ownership of it, while the labels already belong to the panel.
QLayout* TimerPanel::buildHeader(const AccessibilitySettings& contrast) {
    auto* header = new QHBoxLayout;
    auto* name = textLabel(this, TextStyle::Caption, QFont::DemiBold, tr("Section timer"));
    m_state = textLabel(this, TextStyle::Caption, QFont::DemiBold);
    TextTone::secondary(name, &contrast);
    TextTone::secondary(m_state, &contrast);
    header->addWidget(name);
    header->addStretch();
    header->addWidget(m_state);
    return header;
}

QLayout* TimerPanel::buildControls(const AccessibilitySettings& contrast) {
    auto* controls = new QVBoxLayout;
    controls->setSpacing(controlSpacing);
    m_progress = new ScriptProgress(contrast, this);
    controls->addWidget(m_progress);
    // The order of the segments is fixed: follow() takes index 0 as auto advance and 1 as hold.
    m_choice =
        new SegmentedChoice(tr("At section end"), {tr("Auto advance"), tr("Hold at zero")}, contrast, this);
    controls->addWidget(m_choice, 0, Qt::AlignHCenter);
    QLayout* buttons = buildButtons();
    controls->addLayout(buttons);
    // setAlignment() looks the row up among the items already added, so it has to come after
    // addLayout(). The same goes for the row below.
    controls->setAlignment(buttons, Qt::AlignHCenter);
    m_restart = new QPushButton(tr("Restart script"), this);
    m_showTake = new QPushButton(tr("Show take"), this);
    auto* after = new QHBoxLayout;
    after->addWidget(m_restart);
    after->addWidget(m_showTake);
    controls->addLayout(after);
    controls->setAlignment(after, Qt::AlignHCenter);
    m_hint = centredLines(textLabel(this, TextStyle::Caption, QFont::Normal));
    TextTone::secondary(m_hint, &contrast);
    controls->addWidget(m_hint);
    m_linkStatus = centredLines(textLabel(this, TextStyle::Caption, QFont::Normal));
    TextTone::secondary(m_linkStatus, &contrast);
    m_linkStatus->setAccessibleName(tr("Recorder link"));
    m_linkStatus->hide();
    controls->addWidget(m_linkStatus);
    return controls;
}

QLayout* TimerPanel::buildButtons() {
    auto* row = new QHBoxLayout;
    row->setSpacing(buttonSpacing);
    row->setContentsMargins(0, buttonRowInset, 0, 0);
    m_previous = symbolButton(this, u"backward.end.fill"_s, tr("Previous section"));
    auto* startPause = new QPushButton(this);
    startPause->setMinimumSize(startPauseMinimumWidth, startPauseMinimumHeight);
    startPause->setIconSize(QSize(symbolSize - 4, symbolSize - 4));
    m_startPause = startPause;
    m_next = symbolButton(this, u"forward.end.fill"_s, tr("Next section"));
    row->addWidget(m_previous);
    row->addWidget(m_startPause);
    row->addWidget(m_next);
    return row;
}

void TimerPanel::setChoiceEnabled(bool enabled) {
    m_choice->setEnabled(enabled);
}

// An empty line hides the label, which then takes no room in the column; it also starts out
// hidden.
void TimerPanel::setLinkStatus(const QString& line) {
    m_linkStatus->setText(line);
    m_linkStatus->setVisible(!line.isEmpty());
}

void TimerPanel::follow(const WindowCommands& commands) {
    connect(m_presenter, &ClockPresenter::faceChanged, this, &TimerPanel::showFace);
    // The bar's resolution decides how often the presenter wakes for it.
    connect(m_progress, &ScriptProgress::stepsChanged, this,
            [this] { m_presenter->setResolution(m_progress, {.progressSteps = m_progress->steps()}); });
    // The signal only reports later changes, so the current value is handed over once by hand.
    m_presenter->setCountOvertime(m_preferences.countOvertime());
    connect(&m_preferences, &Preferences::countOvertimeChanged, m_presenter,
            &ClockPresenter::setCountOvertime);

    using Command = WindowCommands::Command;
    ActionBinding::bind(m_previous, commands.action(Command::PreviousSection));
    ActionBinding::bind(m_startPause, commands.action(Command::StartPause));
    ActionBinding::bind(m_next, commands.action(Command::NextSection));
    ActionBinding::bind(m_restart, commands.action(Command::RestartScript));
    // Kept as a member because showButtons() also asks whether it is enabled. That can change
    // without a new face, hence the connection to enabledChanged.
    m_lastTake = commands.action(Command::LastTake);
    ActionBinding::bind(m_showTake, m_lastTake);
    connect(m_lastTake, &QAction::enabledChanged, this, &TimerPanel::showButtons);

    // The window pauses playback and hands the new rule to the Store whenever the preference changes.
    m_choice->setCurrent(m_preferences.autoAdvance() ? 0 : 1);
    // A choice made here goes to the preference, and the preference's signal sets the choice in
    // turn, so a change made elsewhere shows here too.
    connect(m_choice, &SegmentedChoice::chosen, this,
            [this](int segment) { m_preferences.setAutoAdvance(segment == 0); });
    connect(&m_preferences, &Preferences::autoAdvanceChanged, this,
            [this](bool autoAdvance) { m_choice->setCurrent(autoAdvance ? 0 : 1); });
}

// Labels, the clock, the dots and the bar each repaint only when their own value changes.
void TimerPanel::showFace() {
    const ClockFace& face = m_presenter->face();
    m_state->setText(face.state);
    m_title->setText(face.title);
    m_counter->setText(face.counter);
    m_nextUp->setText(face.nextUp);
    // A waiting face asks for Next if a section follows and for Finish on the last one; any other
    // face gets the keyboard reminder.
    if (!face.waiting)
        m_hint->setText(tr("Space to start / pause"));
    else
        m_hint->setText(face.hasNext ? tr("Holding this section. Press Next when ready.")
                                     : tr("Press Finish to complete this script."));
    m_clock->showFace(face);
    m_dots->setState(face.countdown, face.dots);
    m_progress->showFace(face);
    showButtons();
}

// Runs at the end of showFace() and also when the last-take action is enabled or disabled, so it
// fetches the face itself.
void TimerPanel::showButtons() {
    const ClockFace& face = m_presenter->face();
    // Offered once a script has run to its end: the moment to look back, never mid-take.
    m_showTake->setVisible(m_lastTake->isEnabled() && face.finished);
    m_startPause->setText(face.action);
    // Running is tested first, so a face that is both running and waiting shows pause. One that
    // isn't running shows forward only if it waits with a section to follow, and play otherwise,
    // as when waiting on the last section.
    const QString symbol = face.running                   ? u"pause.fill"_s
                           : face.waiting && face.hasNext ? u"forward.fill"_s
                                                          : u"play.fill"_s;
    if (SymbolIcon::symbolOf(m_startPause) != symbol)
        SymbolIcon::apply(m_startPause, symbol);
}
