#pragma once

#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <optional>

// A precise single-shot timer aimed at a moment on a clock in seconds: it never fires before that moment
// (the wait is rounded up to whole milliseconds, the timer's unit), and aiming it again at the moment it
// already waits for leaves it alone. It is the owner's child and calls `onWake` on the owner's thread:
// destroying the owner ends it.
class WakeTimer : public QObject {
    Q_OBJECT

public:
    WakeTimer(QObject* owner, std::function<void()> onWake);

    // Wakes at `moment`, `now` being the clock's reading at this call; at once when it has passed.
    void aimAt(double moment, double now);
    void stop();
    bool isActive() const;
    // The moment waited for; absent when idle.
    std::optional<double> target() const;
    // The wait asked of the timer when it was last aimed.
    std::chrono::milliseconds wait() const;

private:
    void fire();

    QTimer m_timer;
    std::optional<double> m_target;
    std::function<void()> m_onWake;
};
