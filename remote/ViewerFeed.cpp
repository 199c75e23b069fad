#include "remote/ViewerFeed.h"

#include "core/ClockText.h"
#include "library/Store.h"
#include "platform/Preferences.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A very long section text is cut here, so that every update stays small.
constexpr qsizetype sectionTextLimit = 10000;
// How far the remaining time may stray from the page's own count before the page is told again.
constexpr double foreseenTolerance = 0.1;

ViewerSnapshot::Phase phaseOf(const Store& store) {
    using Phase = ViewerSnapshot::Phase;
    if (store.loading())
        return Phase::Loading;
    if (store.finished())
        return Phase::Complete;
    if (store.waiting())
        return Phase::Waiting;
    if (store.running())
        return Phase::Running;
    return store.started() ? Phase::Paused : Phase::Ready;
}

int countdownWindowOf(qint64 seconds) {
    return seconds >= 10 ? 5 : seconds >= 5 ? 3 : 0;
}

} // namespace

ViewerFeed::ViewerFeed(const Store& store, const Preferences& preferences, std::function<double()> now,
                       QObject* parent)
    : QObject(parent), m_store(store), m_preferences(preferences), m_now(std::move(now)),
      m_changedAt(m_now()) {
    for (const auto signal :
         {&Store::recordingsChanged, &Store::selectedChanged, &Store::loadingChanged, &Store::indexChanged,
          &Store::remainingChanged, &Store::runningChanged, &Store::finishedChanged, &Store::startedChanged,
          &Store::waitingChanged, &Store::autoAdvanceChanged})
        connect(&m_store, signal, this, &ViewerFeed::noteChange);
    connect(&m_preferences, &Preferences::countOvertimeChanged, this, &ViewerFeed::noteChange);
}

void ViewerFeed::noteChange() {
    // Read at once: a tick has just set the remaining time from this very clock.
    m_changedAt = m_now();
    if (!m_store.waiting())
        m_zeroAt.reset();
    else if (!m_zeroAt)
        m_zeroAt = m_changedAt;
    // A change comes as several signals; the page hears of it once, after the last of them.
    if (!m_looking) {
        m_looking = true;
        QTimer::singleShot(0, this, &ViewerFeed::announceIfUnforeseen);
    }
}

void ViewerFeed::announceIfUnforeseen() {
    m_looking = false;
    const ViewerSnapshot now = current();
    if (m_announced && now.running && m_announced->running && now.sameApartFromTime(*m_announced) &&
        std::abs(m_announced->remaining - (now.at - m_announced->at) - now.remaining) < foreseenTolerance)
        return;
    m_announced = now;
    Q_EMIT changed();
}

ViewerSnapshot ViewerFeed::current() const {
    std::optional<double> overtime;
    if (m_zeroAt && m_preferences.countOvertime())
        overtime = std::max(0.0, m_changedAt - *m_zeroAt);
    return snapshotOf(m_store, m_changedAt, overtime);
}

ViewerSnapshot ViewerFeed::snapshotOf(const Store& store, double at, std::optional<double> overtime) {
    const Recording* recording = store.recording();
    const Cue* cue = store.cue();
    const Cue* next = store.nextCue();
    const bool finished = store.finished();
    const qint64 shown = wholeSecondsLeft(store.remaining());

    // The timer panel's and the clock's own texts, so that both read alike in every language.
    ViewerSnapshot s;
    s.phase = phaseOf(store);
    s.stateLabel = store.stateLabel();
    s.title = finished ? QCoreApplication::translate("TimerPanel", "Script complete")
              : cue    ? cue->title
                       : QCoreApplication::translate("TimerPanel", "Create a script to begin");
    if (overtime) {
        const auto over = qint64(std::floor(*overtime));
        s.clock = u"+"_s + clockText(over);
        s.spokenClock = QCoreApplication::translate("ClockDisplay", "%1 seconds over").arg(over);
    } else {
        s.clock = clockText(shown);
        s.spokenClock = QCoreApplication::translate("ClockDisplay", "%1 seconds remaining").arg(shown);
    }
    s.countdown = store.isCountdown();
    for (int dot = 0; dot < int(s.dots.size()); ++dot)
        s.dots[dot] = store.dotActive(dot);
    s.counter = finished ? QCoreApplication::translate("TimerPanel", "All sections finished")
                         : QCoreApplication::translate("TimerPanel", "Section %1 of %2")
                               .arg(cue ? store.index() + 1 : 0)
                               .arg(recording ? recording->cues.size() : 0);
    if (next)
        s.nextUp = QCoreApplication::translate("TimerPanel", "Next: %1 · %2")
                       .arg(next->title, clockText(next->seconds));
    else
        s.nextUp = finished ? QCoreApplication::translate("TimerPanel", "Ready to replay")
                            : QCoreApplication::translate("TimerPanel", "Final section");
    s.elapsed = store.elapsed();
    s.total = store.total();
    s.overtime = overtime;
    s.running = store.running();
    s.advancesAtZero = s.running && store.autoAdvance() && next;
    s.remaining = store.remaining();
    s.at = at;
    if (cue && !finished) {
        s.countdownWindow = countdownWindowOf(cue->seconds);
        s.sectionSeconds = cue->seconds;
        s.sectionText = cue->script.size() > sectionTextLimit ? cue->script.first(sectionTextLimit) + u"…"_s
                                                              : cue->script;
        s.reading = std::clamp(1.0 - store.remaining() / double(std::max<qint64>(cue->seconds, 1)), 0.0, 1.0);
    }
    return s;
}
