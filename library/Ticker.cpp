#include "library/Ticker.h"

using namespace std::chrono;

namespace {

// The wait until `countdown` next reaches a whole multiple of the interval, in (0, interval].
nanoseconds untilGrid(double countdown) {
    const nanoseconds rest = round<nanoseconds>(duration<double>(countdown)) % Ticker::interval;
    return rest > 0ns ? rest : nanoseconds(Ticker::interval);
}

} // namespace

Ticker::Ticker(QObject* target, std::function<void()> onTick) : QObject(target), m_onTick(std::move(onTick)) {
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Ticker::fire);
}

void Ticker::follow(double countdown) {
    // A tick lands just after its grid point, so the countdown then lies just below a multiple of the
    // interval.
    if (!m_timer.isActive() || interval - untilGrid(countdown) > tolerance)
        start(countdown);
}

void Ticker::stop() {
    m_timer.stop();
}

bool Ticker::isActive() const {
    return m_timer.isActive();
}

milliseconds Ticker::nextInterval() const {
    return m_timer.intervalAsDuration();
}

// Rounded up to whole milliseconds, the timer's unit, so the first tick never lands before its grid point.
// From then on the repeating timer keeps the phase: Qt adds the interval to the last scheduled timeout, not
// to the moment of firing, until the event loop falls a whole interval behind.
void Ticker::start(double countdown) {
    m_timer.start(ceil<milliseconds>(untilGrid(countdown)));
}

// The first tick on a new grid turns the first wait into the interval, counted from that tick.
void Ticker::fire() {
    if (m_timer.intervalAsDuration() != interval)
        m_timer.setInterval(interval);
    m_onTick();
}
