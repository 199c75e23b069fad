/*
 * Keeps a target moment beside a QTimer: aimAt sets both, while stop and fire leave both idle.
 */
#include "library/WakeTimer.h"

using namespace std::chrono;

WakeTimer::WakeTimer(QObject* owner, std::function<void()> onWake)
    : QObject(owner), m_onWake(std::move(onWake)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &WakeTimer::fire);
}

void WakeTimer::aimAt(double moment, double now) {
    if (m_target == moment && m_timer.isActive())
        return;
    m_target = moment;
    // A moment already past would give a negative wait, so it becomes zero.
    const duration<double> wait(std::max(0.0, moment - now));
    // 0.0123 s becomes 13 ms.
    m_timer.start(ceil<milliseconds>(wait));
}

void WakeTimer::stop() {
    m_timer.stop();
    m_target.reset();
}

bool WakeTimer::isActive() const {
    return m_timer.isActive();
}

std::optional<double> WakeTimer::target() const {
    return m_target;
}

milliseconds WakeTimer::wait() const {
    return m_timer.intervalAsDuration();
}

void WakeTimer::fire() {
    // Cleared before the call, so that a new aim made inside m_onWake survives.
    m_target.reset();
    m_onWake();
}
