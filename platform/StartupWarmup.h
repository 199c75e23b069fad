#pragma once

#include <thread>

// Starts the slow, one-time set-up of the desktop's font configuration on a thread of its own as the
// process starts, so that it overlaps the connection to the display instead of holding up the first text.
// Qt reads the configuration the first time it looks a font up, on the thread that asks.
class StartupWarmup {
public:
    // Before the application object: the thread needs nothing of Qt's.
    StartupWarmup();
    // Waits for the thread, which finishes in a few milliseconds.
    ~StartupWarmup();
    // Waits for the font configuration; call before the first widget is built, so that the main thread
    // never reads it a second time beside the thread.
    void fontsReady();

    StartupWarmup(const StartupWarmup&) = delete;
    StartupWarmup& operator=(const StartupWarmup&) = delete;

private:
    std::thread m_fonts;
};
