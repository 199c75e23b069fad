#pragma once

// The system's monotonic clock: it never follows changes of the wall-clock time.
class MonotonicClock {
public:
    // Seconds since an arbitrary fixed point.
    static double now();
};
