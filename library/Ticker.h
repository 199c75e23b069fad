#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

class QObject;

// A precise repeating timer on the current thread's event loop. It lives no longer than its owner:
// destroying the Ticker, or `target`, stops the calls.
class Ticker {
public:
    static constexpr std::chrono::milliseconds interval{50};

    Ticker(QObject* target, std::function<void()> onTick);
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

private:
    QTimer m_timer;
};
