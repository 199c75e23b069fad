// The viewer page in Debian's headless chromium beside the timer panel, on the real clock and ticker:
// how far each new whole second on the page lands from the same second on the panel (page minus panel,
// in milliseconds, over loopback), and with --shots, screenshots of the page at a phone's and a tablet's
// size in the device's dark and light schemes.
//
// Usage: viewer_check [CHANGES] [--shots FOLDER]   (CHANGES default 40, at least 30 for the report)
#include "bench/IdleCommands.h"
#include "core/RecordingJson.h"
#include "library/ClockPresenter.h"
#include "library/MonotonicClock.h"
#include "library/Store.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Preferences.h"
#include "remote/ViewerFeed.h"
#include "remote/ViewerService.h"
#include "tests/browser/HeadlessChromium.h"
#include "ui/timer/ClockDisplay.h"
#include "ui/timer/TimerPanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The monotonic clock, which the screenshots may move forward to reach a moment without waiting for it.
std::atomic<double> shift{0};
double pacewellNow() {
    return MonotonicClock::now() + shift.load();
}

double wallMilliseconds() {
    using namespace std::chrono;
    return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    return values[size_t(std::min(values.size() - 1.0, fraction * double(values.size() - 1) + 0.5))];
}

Recording script(qint64 firstSeconds) {
    const auto cue = [](const QString& title, qint64 seconds, const QString& text) {
        return Cue{QUuid::createUuid(), title, seconds, text};
    };
    return {
        QUuid::createUuid(),
        u"Release video"_s,
        {cue(u"Welcome"_s, firstSeconds,
             u"Hello and welcome. In the next few minutes I show you what is new in this release, and "
             "how the export dialog now remembers where you saved last time."_s),
         cue(u"The export dialog"_s, 45,
             u"Open the File menu and choose Export. The dialog opens in the folder you used last. Pick a "
             "format, press Save, and watch the progress bar at the bottom of the window."_s),
         cue(u"Wrap-up"_s, 90, u"Thanks for watching."_s)}};
}

quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

// The page's clock texts as they changed, with the wall-clock moment of each, logged by the page itself.
const QString watchClock = uR"(
  window.seen = [];
  new MutationObserver(() => {
    const text = document.getElementById('clock').textContent;
    if (!window.seen.length || window.seen[window.seen.length - 1][1] !== text)
      window.seen.push([performance.timeOrigin + performance.now(), text]);
  }).observe(document.getElementById('clock'), {subtree: true, childList: true, characterData: true});
  true)"_s;

int measure(Store& store, ClockDisplay& clock, HeadlessChromium& page, int changes) {
    std::map<qint64, double> panel; // seconds shown -> wall-clock moment the panel began to show them
    qint64 shown = clock.secondsShown();
    // Connected after the panel, so the clock has its new text when this runs.
    const QMetaObject::Connection watching = QObject::connect(&store, &Store::remainingChanged, &store, [&] {
        if (store.running() && clock.secondsShown() != shown) {
            shown = clock.secondsShown();
            panel[shown] = wallMilliseconds();
        }
    });
    page.evaluate(watchClock);
    store.toggle();
    if (!QTest::qWaitFor([&] { return int(panel.size()) > changes; }, (changes + 5) * 1000))
        std::fprintf(stderr, "fewer changes than asked for came\n");
    store.pause();
    QObject::disconnect(watching);
    const QJsonArray seen = page.evaluate(u"window.seen"_s).value_or(QJsonValue()).toArray();
    std::vector<double> lateness;
    for (const QJsonValue entry : seen) {
        const QString text = entry[1].toString();
        const qint64 seconds =
            text.section(u':', 0, 0).toLongLong() * 60 + text.section(u':', 1).toLongLong();
        if (const auto found = panel.find(seconds); found != panel.end())
            lateness.push_back(entry[0].toDouble() - found->second);
    }
    if (lateness.size() < 2) {
        std::fprintf(stderr, "the page showed no seconds to compare\n");
        return 1;
    }
    const auto [earliest, latest] = std::minmax_element(lateness.begin(), lateness.end());
    const double worst = std::max(std::abs(*earliest), std::abs(*latest));
    std::printf(
        "changes %zu  median %+.2f ms  p90 %+.2f ms  earliest %+.2f ms  latest %+.2f ms  worst |%.2f| ms"
        "  (page minus panel; target within 50 ms)\n",
        lateness.size(), percentile(lateness, 0.5), percentile(lateness, 0.9), *earliest, *latest, worst);
    return 0;
}

// A few moments of a take, each at a phone's and a tablet's size in both colour schemes.
int takeShots(Store& store, Preferences& preferences, HeadlessChromium& page, const QString& folder) {
    QDir().mkpath(folder);
    const auto reload = [&] {
        page.call(u"Page.reload"_s);
        return page.waitFor(
            u"document.getElementById('title').textContent === '%1'"_s.arg(store.cue()->title));
    };
    const auto shoot = [&](const QString& moment, const QList<QSize>& sizes, const QStringList& schemes) {
        for (const QSize size : sizes)
            for (const QString& scheme : schemes) {
                const QString path = u"%1/%2-%3x%4-%5.png"_s.arg(folder, moment)
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(scheme);
                if (!page.screenshot(path, size, scheme))
                    return false;
                std::printf("%s\n", qPrintable(path));
            }
        return true;
    };
    const QList<QSize> both = {{390, 844}, {1024, 768}};
    // Running, with the dots lit and the buttons of a device allowed to control.
    preferences.setValue(Preferences::Key::ViewerControl, true);
    store.jump(1);
    store.toggle();
    shift.store(shift.load() + 41.5);
    store.tick();
    if (!reload() || !shoot(u"running"_s, both, {u"dark"_s, u"light"_s}) ||
        !shoot(u"running"_s, {{844, 390}, {360, 640}}, {u"dark"_s}))
        return 1;
    // Holding at zero, counting the overtime.
    preferences.setAutoAdvance(false);
    preferences.setCountOvertime(true);
    store.setAutoAdvance(false);
    shift.store(shift.load() + 5);
    store.tick();
    shift.store(shift.load() + 7.2);
    if (!reload() || !shoot(u"overtime"_s, {{390, 844}}, {u"dark"_s, u"light"_s}))
        return 1;
    // The server gone: the page says so.
    preferences.setValue(Preferences::Key::ViewerEnabled, false);
    if (!page.waitFor(u"!document.getElementById('banner').hidden"_s) ||
        !shoot(u"lost"_s, {{390, 844}}, {u"dark"_s}))
        return 1;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    QString shots;
    if (const qsizetype at = arguments.indexOf(u"--shots"_s); at >= 0 && at + 1 < arguments.size()) {
        shots = arguments.at(at + 1);
        arguments.remove(at, 2);
    }
    const int changes = arguments.isEmpty() ? 40 : arguments.first().toInt();
    if (changes < 2 || HeadlessChromium::executable().isEmpty()) {
        std::fprintf(stderr, "usage: viewer_check [CHANGES >= 2] [--shots FOLDER]   (needs chromium)\n");
        return 2;
    }

    QTemporaryDir folder;
    const QString path = folder.filePath(u"Pacewell/scripts.json"_s);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(RecordingJson::encodeList({script(changes + 5)})) <= 0)
        return 1;
    file.close();

    Store store(path, true, &pacewellNow);
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    AccessibilitySettings contrast;
    IdleCommands commands;
    TimerPanel panel(store, *preferences, contrast, commands);
    panel.resize(600, 820);
    panel.show();
    auto* clock = panel.findChild<ClockDisplay*>();
    ViewerFeed feed(panel.presenter(), store);
    // The page's buttons do nothing here; the screenshots show them as a device allowed to control sees them.
    ViewerControl control{[](ViewerCommand) { return QtFuture::makeReadyFuture(ViewerOutcome{}); },
                          [&store] {
                              return ViewerControlState{true, store.index() > 0, store.nextCue() != nullptr,
                                                        store.actionLabel()};
                          }};
    ViewerService service(*preferences, feed, control,
                          ViewerSecret(ViewerSecret::pathBeside(preferences->path())), &pacewellNow);
    preferences->setValue(Preferences::Key::ViewerPort, freePort());
    preferences->setValue(Preferences::Key::ViewerEnabled, true);
    store.load();
    if (!QTest::qWaitFor([&] { return !store.loading() && service.status().port; }, 10000))
        return 1;

    HeadlessChromium page(service.address(QHostAddress(QHostAddress::LocalHost)));
    if (!page.started() || !page.waitFor(u"document.getElementById('title').textContent !== ''"_s)) {
        std::fprintf(stderr, "the page did not open: %s\n", qPrintable(page.problem()));
        return 1;
    }
    // Let the page measure its clock's offset before the count begins.
    QTest::qWait(500);
    if (const int failed = measure(store, *clock, page, changes))
        return failed;
    return shots.isEmpty() ? 0 : takeShots(store, *preferences, page, shots);
}
