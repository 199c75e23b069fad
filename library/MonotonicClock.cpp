/*
 * Turns the steady clock's reading into seconds with a fractional part.
 */
#include "library/MonotonicClock.h"

#include <chrono>

double MonotonicClock::now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
