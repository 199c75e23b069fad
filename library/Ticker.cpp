#include "library/Ticker.h"

Ticker::Ticker(QObject* target, std::function<void()> onTick) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(interval);
    QObject::connect(&m_timer, &QTimer::timeout, target, std::move(onTick));
    m_timer.start();
}
