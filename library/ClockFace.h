#pragma once

#include <QCoreApplication>
#include <QJsonObject>
#include <QString>
#include <array>
#include <optional>

class Store;

// What a clock view shows at one moment, as plain values: every text in the words the views use, the
// figures behind them, and when they next change. Read from the Store in one place so that every view
// (the timer panel, the remote's status line, a view on another screen or device) shows the same second.
// Progress and reading position are continuous: each view draws them at its own resolution (see
// nextStep()). Clock readings are on the Store's clock, in seconds.
struct ClockFace {
    Q_DECLARE_TR_FUNCTIONS(ClockFace)

public:
    static constexpr int dotCount = 3;

    // How finely a view draws the continuous values: the steps of its progress bar and of its reading
    // position (its device pixels, say); 0 for a value it does not draw.
    struct Resolution {
        int progressSteps = 0;
        int readingSteps = 0;
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    // The moment of reading: `now` on the Store's clock, and when the current hold began while a hold
    // counts its overtime (absent otherwise).
    struct Moment {
        double now = 0;
        std::optional<double> heldSince = std::nullopt;
    };

    // The face of the Store as it stands: call tick() first for the time left to the moment.
    static ClockFace of(const Store& store, const Moment& moment);

    // The next moment a value drawn at `resolution` reaches its next step; absent when it stands still.
    std::optional<double> nextStep(const Resolution& resolution) const;
    // The plain value form, for a view in another process or on another device; times are given in
    // seconds from the reading ("changesIn", "endsIn"), since the Store's clock means nothing there.
    QJsonObject toJson() const;

    // The state's name ("Ready", "Running", "Paused", "Waiting", "Complete", "Loading") and the
    // start/pause action's label ("Start", "Pause", "Resume", "Next", "Finish", "Replay").
    QString state;
    QString action;
    // The title line: the current section's title, "Script complete" or "Create a script to begin".
    QString title;
    // The current section's own title and text; empty without a section.
    QString sectionTitle;
    QString text;

    // The clock as shown ("1:15", or "+0:12" while a hold counts its overtime) and as spoken ("75
    // seconds remaining", "12 seconds over").
    QString clock;
    QString spokenClock;
    // The whole seconds left as the clock rounds them (up), whether or not it shows overtime.
    qint64 secondsLeft = 0;
    // Whole seconds past zero, while a hold counts its overtime, and when that hold began.
    std::optional<qint64> overtime;
    std::optional<double> heldSince;
    // The countdown dots: shown in a section's last seconds, leading dot first.
    bool countdown = false;
    std::array<bool, dotCount> dots{};

    // The current section's number (from 1; 0 without one) and how many the script has.
    int section = 0;
    int sections = 0;
    // "Section 2 of 5", or "All sections finished".
    QString counter;
    // "Next: Outro · 1:30", "Ready to replay" or "Final section".
    QString nextUp;
    bool hasNext = false;

    // Where the script stands: seconds played (0 to `total`), the whole script's seconds, the figures
    // ("0:33 / 2:45") and the fraction played (0 to 1; 0 for an empty script).
    double elapsed = 0;
    qint64 total = 0;
    QString figures;
    double progress = 0;

    // The current section: its length, the exact seconds left, and how far through it is (0 to 1).
    qint64 sectionSeconds = 0;
    double remaining = 0;
    double reading = 0;

    bool loading = false;
    bool running = false;
    bool started = false;
    bool waiting = false;
    bool finished = false;

    // When this face was read, when the running section ends, and the next moment this face's values
    // change by themselves (the clock's second, the dots, overtime, the section's end), if they do;
    // progress and reading position are left to nextStep().
    double readAt = 0;
    std::optional<double> sectionEndsAt;
    std::optional<double> changesAt;

    friend bool operator==(const ClockFace&, const ClockFace&) = default;
};
