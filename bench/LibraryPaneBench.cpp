// The library pane on the offscreen platform: choosing a 1,000-section script against choosing a 1-section
// one (until the pane is laid out and painted), one wheel step through the 1,000-section list, a change of
// the pane's size and a text size change on it. Read each against BM_Choose/1 of the same run. And showing
// the pane with a section of a million characters, one unbroken run (/1) against words (/0). Each step is
// timed until the event loop has nothing left to do, in CPU time of the process (Qt paints on pooled threads
// too), so that a busy machine changes the figures less.
#include "bench/IdleCommands.h"
#include "core/RecordingJson.h"
#include "library/Store.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Preferences.h"
#include "ui/library/LibraryPane.h"
#include "ui/library/LibrarySectionList.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

Recording script(int sections) {
    Recording recording{QUuid::createUuid(), u"Bench "_s + QString::number(sections), {}};
    for (int i = 0; i < sections; ++i)
        recording.cues.append(Cue{QUuid::createUuid(), u"Section "_s + QString::number(i + 1), 86,
                                  u"Words to say in section "_s + QString::number(i + 1) +
                                      u", and a longer sentence after them that wraps across the row."_s});
    return recording;
}

// A script whose first section's text is a million characters.
Recording longText(bool unbroken) {
    Recording recording = script(3);
    const QString words = u"Say these words. "_s;
    recording.cues[0].script = unbroken ? QString(1'000'000, u'a') : words.repeated(1'000'000 / words.size());
    return recording;
}

// A shown pane on a library holding `target` (selected) and a one-section script.
struct BenchPane {
    QTemporaryDir folder;
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    AccessibilitySettings accessibility;
    IdleCommands commands;
    std::unique_ptr<Store> store;
    std::unique_ptr<LibraryPane> pane;
    Recording target;
    Recording other = script(1);

    explicit BenchPane(int sections) : BenchPane(script(sections)) {}
    explicit BenchPane(Recording shown) : target(std::move(shown)) {
        const QString path = folder.filePath(u"Pacewell/scripts.json"_s);
        QDir().mkpath(folder.filePath(u"Pacewell"_s));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.write(RecordingJson::encodeList({target, other})))
            qFatal("could not write the library");
        file.close();
        store = std::make_unique<Store>(path, false);
        const QFuture<void> loaded = store->load();
        waitFor([&] { return loaded.isFinished(); });
        accessibility.setReduceMotion(true);
        showPane();
    }
    void showPane() {
        pane = std::make_unique<LibraryPane>(*store, *preferences, accessibility, commands);
        pane->resize(560, 800);
        pane->show();
        waitFor([&] { return pane->windowHandle() && pane->windowHandle()->isExposed(); });
        settle();
    }
    template <typename Condition>
    static void waitFor(Condition done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.hasExpired(30000))
                qFatal("timed out");
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }
    // Layout and paint happen from the event loop, some of it from timers that the first pass starts.
    static void settle() {
        for (int pass = 0;
             pass < 100 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
             ++pass) {
        }
    }
};

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Times each step in CPU time of the process (the benchmark's time), of the UI thread alone (the counter
// ui_us: the rest is Qt spreading large fills over pooled threads) and in wall time (wall_us).
class StepTimer {
public:
    explicit StepTimer(benchmark::State& state) : m_state(state) {}
    ~StepTimer() {
        m_state.counters["ui_us"] = benchmark::Counter(m_ui, benchmark::Counter::kAvgIterations);
        m_state.counters["wall_us"] = benchmark::Counter(m_wall, benchmark::Counter::kAvgIterations);
    }
    // Kept out of line so that a profiler can collect the timed steps alone (callgrind
    // --toggle-collect='*timed*').
    template <typename Step>
    [[gnu::noinline]] void timed(Step step) {
        const auto wallBegan = std::chrono::steady_clock::now();
        const double began = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double uiBegan = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        step();
        BenchPane::settle();
        m_ui += 1e6 * (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - uiBegan);
        m_state.SetIterationTime(cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - began);
        m_wall +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallBegan).count();
    }

private:
    benchmark::State& m_state;
    double m_ui = 0;
    double m_wall = 0;
};

void BM_Choose(benchmark::State& state) {
    StepTimer timer(state);
    BenchPane bench(int(state.range(0)));
    for (auto _ : state) {
        bench.store->choose(bench.other.id);
        BenchPane::settle();
        timer.timed([&] { bench.store->choose(bench.target.id); });
    }
}

void BM_ScrollStep(benchmark::State& state) {
    StepTimer timer(state);
    BenchPane bench(1000);
    QScrollBar* bar = bench.pane->sectionsList()->verticalScrollBar();
    const int notch = 3 * bar->singleStep(); // one wheel notch
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + direction * notch > bar->maximum() || bar->value() + direction * notch < 0)
            direction = -direction;
        timer.timed([&] { bar->setValue(bar->value() + direction * notch); });
    }
}

void BM_Resize(benchmark::State& state) {
    StepTimer timer(state);
    BenchPane bench(1000);
    bench.store->jump(500);
    BenchPane::settle();
    bool wider = false;
    for (auto _ : state) {
        wider = !wider;
        timer.timed([&] { bench.pane->resize(wider ? 600 : 560, wider ? 760 : 800); });
    }
}

void BM_TextSize(benchmark::State& state) {
    StepTimer timer(state);
    BenchPane bench(1000);
    bench.store->jump(500);
    BenchPane::settle();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        timer.timed([&] { bench.preferences->setScriptTextSize(larger ? 26 : 25); });
    }
}

void BM_ShowLongText(benchmark::State& state) {
    StepTimer timer(state);
    BenchPane bench(longText(state.range(0) == 1));
    for (auto _ : state) {
        bench.pane.reset();
        timer.timed([&] { bench.showPane(); });
    }
}

// Storing the size alone, without a pane: the share of BM_TextSize that is the preference file's.
void BM_StoreTextSize(benchmark::State& state) {
    StepTimer timer(state);
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        timer.timed([&] { preferences->setScriptTextSize(larger ? 26 : 25); });
    }
}

} // namespace

BENCHMARK(BM_Choose)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_Resize)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_TextSize)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_ShowLongText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_StoreTextSize)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
