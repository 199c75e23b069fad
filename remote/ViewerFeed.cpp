#include "remote/ViewerFeed.h"

#include "library/ClockPresenter.h"
#include "library/Store.h"

#include <QTimer>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

// A very long section text is cut here, so that every update stays small.
constexpr qsizetype sectionTextLimit = 10000;
// How far the remaining time may stray from the page's own count before the page is told again.
constexpr double foreseenTolerance = 0.1;

ViewerSnapshot::Phase phaseOf(const ClockFace& face) {
    using Phase = ViewerSnapshot::Phase;
    if (face.loading)
        return Phase::Loading;
    if (face.finished)
        return Phase::Complete;
    if (face.waiting)
        return Phase::Waiting;
    if (face.running)
        return Phase::Running;
    return face.started ? Phase::Paused : Phase::Ready;
}

} // namespace

ViewerFeed::ViewerFeed(const ClockPresenter& presenter, const Store& store, QObject* parent)
    : QObject(parent), m_presenter(presenter), m_store(store) {
    connect(&m_presenter, &ClockPresenter::faceChanged, this, &ViewerFeed::noteChange);
    connect(&m_store, &Store::autoAdvanceChanged, this, &ViewerFeed::noteChange);
}

void ViewerFeed::noteChange() {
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
    return snapshotOf(m_presenter.face(), m_store);
}

ViewerSnapshot ViewerFeed::snapshotOf(const ClockFace& face, const Store& store) {
    ViewerSnapshot s;
    s.phase = phaseOf(face);
    s.stateLabel = face.state;
    s.title = face.title;
    s.clock = face.clock;
    s.spokenClock = face.spokenClock;
    s.countdown = face.countdown;
    s.dots = face.dots;
    s.counter = face.counter;
    s.nextUp = face.nextUp;
    s.elapsed = face.elapsed;
    s.total = face.total;
    s.running = face.running;
    s.advancesAtZero = face.running && store.autoAdvance() && face.hasNext;
    s.at = face.readAt;
    // The face may have been read after the Store's last tick: the deadline is exact at any moment.
    s.remaining = face.running && face.sectionEndsAt ? std::max(0.0, *face.sectionEndsAt - face.readAt)
                                                     : face.remaining;
    if (face.heldSince)
        s.overtime = std::max(0.0, face.readAt - *face.heldSince);
    if (face.section > 0 && !face.finished) {
        s.countdownWindow = int(std::lround(store.countdownWindow()));
        s.sectionSeconds = face.sectionSeconds;
        s.sectionText =
            face.text.size() > sectionTextLimit ? face.text.first(sectionTextLimit) + u"…"_s : face.text;
        s.reading = face.reading;
    }
    return s;
}
