#pragma once

#include <QString>
#include <array>
#include <optional>

// What the viewer page shows at one moment, as a plain value: the texts as the timer panel shows them,
// and the timing the page needs to count on by itself until the next snapshot. ViewerMessages.h gives
// its form on the wire.
struct ViewerSnapshot {
    // The playback state, as the page styles it; stateLabel says it in words.
    enum class Phase { Loading, Ready, Running, Paused, Waiting, Complete };

    Phase phase = Phase::Ready;
    QString stateLabel;  // "Running", "Paused", … as the panel's header
    QString title;       // the section's title, "Script complete" or "Create a script to begin"
    QString clock;       // the clock's text at `at`: "1:15", or "+0:05" while a hold counts overtime
    QString spokenClock; // "75 seconds remaining", "5 seconds over"
    bool countdown = false;
    std::array<bool, 3> dots{};
    // The countdown window of the current section in seconds (5, 3, or 0 for none), so that the page
    // lights the dots at the moments the window does.
    int countdownWindow = 0;
    QString counter; // "Section 2 of 5", "All sections finished"
    QString nextUp;  // "Next: Outro · 1:30", "Final section", "Ready to replay"
    double elapsed = 0;
    qint64 total = 0;
    // Seconds past zero at `at`, while a held section counts its overtime.
    std::optional<double> overtime;
    bool running = false;
    // Running, and the section's end moves straight on to the next section.
    bool advancesAtZero = false;
    double remaining = 0;      // seconds left in the section at `at`
    qint64 sectionSeconds = 0; // the current section's planned length
    double at = 0;             // Pacewell's monotonic clock, in seconds, when `remaining` was true
    QString sectionText;       // the current section's script, shortened when very long
    double reading = 0;        // how far through its section the reading has come, 0 to 1

    // Everything but the passing time is the same: the clock, dots, progress, overtime and reading
    // position follow from `remaining` and `at`.
    bool sameApartFromTime(const ViewerSnapshot& other) const;
};
