#pragma once

#include <functional>
#include <memory>

// A clock that moves only when a test moves it; the functions it hands out outlive it safely.
class FakeClock {
public:
    explicit FakeClock(double start = 0) : m_now(std::make_shared<double>(start)) {}

    std::function<double()> function() const {
        return [now = m_now] { return *now; };
    }
    double now() const { return *m_now; }
    void set(double seconds) { *m_now = seconds; }
    void advance(double seconds) { *m_now += seconds; }

private:
    std::shared_ptr<double> m_now;
};
