#include "ui/timer/TimerPanel.h"

#include "core/ClockText.h"
#include "library/Store.h"
#include "platform/Preferences.h"
#include "platform/SymbolIcon.h"
#include "platform/TextTone.h"
#include "platform/Typography.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/timer/CountdownDots.h"
#include "ui/timer/ScriptProgress.h"
#include "ui/widgets/LayoutShield.h"
#include "ui/widgets/SegmentedChoice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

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

QSpacerItem* flexibleSpace() {
    return new QSpacerItem(0, flexibleMinimum, QSizePolicy::Minimum, QSizePolicy::Expanding);
}

} // namespace

TimerPanel::TimerPanel(Store& store, Preferences& preferences, const AccessibilitySettings& contrast,
                       std::function<double()> now, QWidget* parent)
    : QWidget(parent), m_store(store), m_preferences(preferences),
      m_startPauseAction([this] { m_store.toggle(); }), m_now(std::move(now)),
      m_overtimeTick(new QTimer(this)) {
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
    m_nextUp->setMinimumHeight(nextUpMinimumHeight);
    TextTone::secondary(m_nextUp, &contrast);
    layout->addWidget(m_nextUp);
    layout->addSpacerItem(flexibleSpace());
    layout->addLayout(buildControls(contrast));

    m_space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    m_space->setContext(Qt::WindowShortcut);
    connect(m_space, &QShortcut::activated, m_startPause, &QAbstractButton::click);
    follow();
    showState();
}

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
    m_choice =
        new SegmentedChoice(tr("At section end"), {tr("Auto advance"), tr("Hold at zero")}, contrast, this);
    controls->addWidget(m_choice, 0, Qt::AlignHCenter);
    QLayout* buttons = buildButtons();
    controls->addLayout(buttons);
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

void TimerPanel::setStartPause(std::function<void()> action) {
    m_startPauseAction = std::move(action);
}

void TimerPanel::setLinkStatus(const QString& line) {
    m_linkStatus->setText(line);
    m_linkStatus->setVisible(!line.isEmpty());
}

void TimerPanel::follow() {
    for (const auto signal :
         {&Store::recordingsChanged, &Store::selectedChanged, &Store::loadingChanged, &Store::indexChanged,
          &Store::runningChanged, &Store::finishedChanged, &Store::startedChanged, &Store::waitingChanged})
        connect(&m_store, signal, this, &TimerPanel::showState);
    // The one value that changes on every tick: it touches only the time, the dots and the progress.
    connect(&m_store, &Store::remainingChanged, this, &TimerPanel::showTime);

    connect(m_previous, &QAbstractButton::clicked, this, [this] { m_store.jump(m_store.index() - 1); });
    connect(m_startPause, &QAbstractButton::clicked, this, [this] { m_startPauseAction(); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { m_store.jump(m_store.index() + 1); });
    connect(m_restart, &QAbstractButton::clicked, this, [this] { m_store.reset(); });
    connect(m_showTake, &QAbstractButton::clicked, this, &TimerPanel::takeRequested);

    // The window pauses playback and hands the new rule to the Store whenever the preference changes.
    m_choice->setCurrent(m_preferences.autoAdvance() ? 0 : 1);
    connect(m_choice, &SegmentedChoice::chosen, this,
            [this](int segment) { m_preferences.setAutoAdvance(segment == 0); });
    connect(&m_preferences, &Preferences::autoAdvanceChanged, this,
            [this](bool autoAdvance) { m_choice->setCurrent(autoAdvance ? 0 : 1); });
    followOvertime();
}

// The Store stops ticking while it holds, so the overtime keeps its own whole-second beat, in phase with
// the moment the section reached zero.
void TimerPanel::followOvertime() {
    m_overtimeTick->setSingleShot(true);
    m_overtimeTick->setTimerType(Qt::PreciseTimer);
    connect(m_overtimeTick, &QTimer::timeout, this, &TimerPanel::showTime);
    connect(&m_preferences, &Preferences::countOvertimeChanged, this, &TimerPanel::showTime);
}

bool TimerPanel::showsOvertime() const {
    return m_zeroAt && m_preferences.countOvertime();
}

void TimerPanel::setPaneState(const PaneState& flags) {
    if (flags == m_paneState)
        return;
    m_paneState = flags;
    showButtons();
}

void TimerPanel::showState() {
    const Cue* cue = m_store.cue();
    const Cue* next = m_store.nextCue();
    const Recording* recording = m_store.recording();
    const bool finished = m_store.finished();
    if (!m_store.waiting())
        m_zeroAt.reset();
    else if (!m_zeroAt)
        m_zeroAt = m_now();
    m_state->setText(m_store.stateLabel());
    m_title->setText(finished ? tr("Script complete") : cue ? cue->title : tr("Create a script to begin"));
    m_counter->setText(finished ? tr("All sections finished")
                                : tr("Section %1 of %2")
                                      .arg(cue ? m_store.index() + 1 : 0)
                                      .arg(recording ? recording->cues.size() : 0));
    if (next)
        m_nextUp->setText(tr("Next: %1 · %2").arg(next->title, clockText(next->seconds)));
    else
        m_nextUp->setText(finished ? tr("Ready to replay") : tr("Final section"));
    if (!m_store.waiting())
        m_hint->setText(tr("Space to start / pause"));
    else
        m_hint->setText(next ? tr("Holding this section. Press Next when ready.")
                             : tr("Press Finish to complete this script."));
    showButtons();
    showTime();
}

void TimerPanel::showTime() {
    m_overtimeTick->stop();
    if (showsOvertime()) {
        const double over = std::max(0.0, m_now() - *m_zeroAt);
        m_clock->setOvertime(qint64(std::floor(over)));
        m_overtimeTick->start(int(std::ceil((1.0 - std::fmod(over, 1.0)) * 1000)));
    } else {
        m_clock->setRemaining(m_store.remaining());
    }
    std::array<bool, CountdownDots::count> lit{};
    for (int i = 0; i < CountdownDots::count; ++i)
        lit[i] = m_store.dotActive(i);
    m_dots->setState(m_store.isCountdown(), lit);
    m_progress->setProgress(m_store.elapsed(), m_store.total());
}

void TimerPanel::showButtons() {
    const bool hasScript = m_paneState.hasScript;
    const bool hasNext = m_store.nextCue() != nullptr;
    m_previous->setEnabled(hasScript && m_store.index() > 0);
    m_startPause->setEnabled(hasScript);
    m_next->setEnabled(hasScript && hasNext);
    m_restart->setEnabled(hasScript);
    m_showTake->setVisible(m_paneState.hasTake && m_store.finished());
    m_choice->setEnabled(!m_paneState.modalOpen);
    m_space->setEnabled(hasScript);
    m_startPause->setText(m_store.actionLabel());
    const QString symbol = m_store.running()              ? u"pause.fill"_s
                           : m_store.waiting() && hasNext ? u"forward.fill"_s
                                                          : u"play.fill"_s;
    if (SymbolIcon::symbolOf(m_startPause) != symbol)
        SymbolIcon::apply(m_startPause, symbol);
}
