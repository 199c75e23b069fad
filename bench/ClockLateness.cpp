// How late the timer panel shows each new whole second, against the moment the section's deadline
// says it begins, on the real clock with the program's own timers (the Store's and the panel's). Prints
// the median, the 99th percentile and the worst lateness in milliseconds. Runs on any Qt platform
// (offscreen by default).
//
// Usage: clock_lateness [SECONDS]   (the section's length and the number of changes; default 65)
#include "bench/IdleCommands.h"
#include "core/RecordingJson.h"
#include "library/MonotonicClock.h"
#include "library/Store.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Preferences.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/timer/TimerPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto at = size_t(std::min(values.size() - 1.0, fraction * double(values.size() - 1) + 0.5));
    return values[at];
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qint64 seconds = argc > 1 ? QByteArray(argv[1]).toLongLong() : 65;
    if (seconds < 2) {
        std::fprintf(stderr, "usage: clock_lateness [SECONDS >= 2]\n");
        return 2;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(u"Pacewell/scripts.json"_s);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(RecordingJson::encodeList({Recording{
            QUuid::createUuid(), u"Bench"_s, {Cue{QUuid::createUuid(), u"Only"_s, seconds, {}}}}})) <= 0)
        return 1;
    file.close();

    Store store(path, true, &MonotonicClock::now);
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    AccessibilitySettings contrast;
    IdleCommands commands;
    TimerPanel panel(store, *preferences, contrast, commands);
    panel.resize(600, 820);
    panel.show();
    auto* clock = panel.findChild<ClockDisplay*>();

    std::vector<double> lateness;
    double deadline = 0;
    qint64 shown = seconds;
    // Connected after the panel, so the clock has its new text when this runs.
    QObject::connect(&store, &Store::remainingChanged, &app, [&] {
        if (!store.running() && !store.finished())
            return;
        const double now = MonotonicClock::now();
        if (clock->secondsShown() == shown)
            return;
        shown = clock->secondsShown();
        lateness.push_back((now - (deadline - double(shown))) * 1000);
        if (shown == 0)
            app.quit();
    });
    QObject::connect(&store, &Store::loadingChanged, &app, [&] {
        if (store.loading())
            return;
        store.toggle();
        deadline = *store.deadline();
    });
    store.load();
    app.exec();

    std::printf("changes %zu  median %.2f ms  p99 %.2f ms  worst %.2f ms  (targets: median < 1.5, p99 < 5)\n",
                lateness.size(), percentile(lateness, 0.5), percentile(lateness, 0.99),
                *std::max_element(lateness.begin(), lateness.end()));
    return 0;
}
