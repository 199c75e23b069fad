#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

// A precise repeating timer that ticks on the grid of a countdown: each tick lands just after the countdown
// passes a whole multiple of the interval, so whole seconds and zero are met on time. It is the target's
// child and calls `onTick` on the target's thread: destroying the target ends it.
class Ticker : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds interval{50};
    // How late a tick may land after its grid point before the grid is laid again.
    static constexpr std::chrono::milliseconds tolerance{5};

    Ticker(QObject* target, std::function<void()> onTick);

    // Keeps ticking on the grid of `countdown`, the time left in seconds at this moment: starts when idle,
    // and lays the grid again when the ticks have left it (after a stall of the event loop, say).
    void follow(double countdown);
    void stop();
    bool isActive() const;
    // The wait from the last start or tick to the next tick: shorter than the interval only before the
    // first tick on a new grid.
    std::chrono::milliseconds nextInterval() const;

private:
    void start(double countdown);
    void fire();

    QTimer m_timer;
    std::function<void()> m_onTick;
};
