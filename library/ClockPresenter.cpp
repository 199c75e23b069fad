/*
 * Store signals all lead to read(), which takes a fresh face, aims the one timer at the earliest
 * moment something drawn will change, and announces the face only if it differs from the last. The
 * timer's wake() ticks the Store, which leads back into read(), so the cycle runs until nothing is
 * left to wait for.
 */
#include "library/ClockPresenter.h"

#include "library/Store.h"
#include "library/WakeTimer.h"

#include <QLoggingCategory>
#include <algorithm>
#include <utility>

namespace {

// Off by default; the counting benchmark reads the bar's resolution from it.
Q_LOGGING_CATEGORY(clockLog, "pacewell.clock", QtWarningMsg)

} // namespace

ClockPresenter::ClockPresenter(Store& store, QObject* parent)
    : QObject(parent), m_store(store), m_timer(new WakeTimer(this, [this] { wake(); })) {
    for (const auto signal : {&Store::recordingsChanged, &Store::selectedChanged, &Store::loadingChanged,
                              &Store::indexChanged, &Store::remainingChanged, &Store::runningChanged,
                              &Store::finishedChanged, &Store::startedChanged, &Store::waitingChanged})
        connect(&m_store, signal, this, &ClockPresenter::read);
    read();
}

void ClockPresenter::setCountOvertime(bool count) {
    if (count == m_countOvertime)
        return;
    m_countOvertime = count;
    read();
}

void ClockPresenter::setResolution(const QObject* view, ClockFace::Resolution resolution) {
    const auto known = std::ranges::find(m_views, view, &View::view);
    if (resolution == ClockFace::Resolution{}) {
        if (known != m_views.end())
            m_views.erase(known);
    } else if (known != m_views.end()) {
        known->resolution = resolution;
    } else {
        m_views.append({view, resolution});
        // The pointer is only compared with the list on this path, so it does no harm that the
        // view is already being destroyed. If the view was taken out earlier, the call finds
        // nothing to erase.
        connect(view, &QObject::destroyed, this, [this, view] { setResolution(view, {}); });
    }
    qCDebug(clockLog, "a view draws %d progress steps and %d reading steps", resolution.progressSteps,
            resolution.readingSteps);
    // Resolutions affect when to wake, not what the face holds, so no new reading is needed.
    aim();
}

std::optional<double> ClockPresenter::nextWake() const {
    std::optional<double> next = m_face.changesAt;
    for (const View& view : m_views)
        if (const std::optional<double> step = m_face.nextStep(view.resolution);
            step && (!next || *step < *next))
            next = step;
    return next;
}

void ClockPresenter::read() {
    ++m_reads;
    const double now = m_store.now();
    // As the view always did: a hold counts from the moment it is first seen.
    if (!m_store.waiting())
        m_heldSince.reset();
    else if (!m_heldSince)
        m_heldSince = now;
    // m_heldSince is kept even while overtime is off: a hold first seen at 100 and switched to
    // counting at 112 shows 12 seconds over at once.
    ClockFace before =
        std::exchange(m_face, ClockFace::of(m_store, {now, m_countOvertime ? m_heldSince : std::nullopt}));
    aim();
    // Two readings almost always differ in their time; levelling it leaves only real differences
    // to compare.
    before.readAt = m_face.readAt;
    if (!(before == m_face))
        Q_EMIT faceChanged();
}

// A tick that changes the Store is read through its signals; one that changes nothing (a hold counting
// its overtime) is read here.
void ClockPresenter::wake() {
    const int reads = m_reads;
    m_store.tick();
    if (m_reads == reads)
        read();
}

void ClockPresenter::aim() {
    if (const std::optional<double> at = nextWake())
        m_timer->aimAt(*at, m_face.readAt);
    else
        m_timer->stop();
}
