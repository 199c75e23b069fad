// The library pane on the offscreen platform: choosing a 1,000-section script against choosing a 1-section
// one (until the pane is laid out and painted), one wheel step through the 1,000-section list, and a text
// size change on it. Read each against BM_Choose/1 of the same run.
#include "bench/IdleCommands.h"
#include "core/RecordingJson.h"
#include "library/Store.h"
#include "platform/AccessibilitySettings.h"
#include "platform/Preferences.h"
#include "ui/library/CueList.h"
#include "ui/library/LibraryPane.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>
#include <benchmark/benchmark.h>
#include <chrono>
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

// A shown pane on a library holding a script of `sections` sections (selected) and a one-section one.
struct BenchPane {
    QTemporaryDir folder;
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    AccessibilitySettings accessibility;
    IdleCommands commands;
    std::unique_ptr<Store> store;
    std::unique_ptr<LibraryPane> pane;
    Recording target;
    Recording other = script(1);

    explicit BenchPane(int sections) : target(script(sections)) {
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
    // Layout and paint happen from the event loop.
    static void settle() { QApplication::processEvents(); }
};

template <typename Step>
double timed(Step step) {
    const auto began = std::chrono::steady_clock::now();
    step();
    BenchPane::settle();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

void BM_Choose(benchmark::State& state) {
    BenchPane bench(int(state.range(0)));
    for (auto _ : state) {
        bench.store->choose(bench.other.id);
        BenchPane::settle();
        state.SetIterationTime(timed([&] { bench.store->choose(bench.target.id); }));
    }
}

void BM_ScrollStep(benchmark::State& state) {
    BenchPane bench(1000);
    QScrollBar* bar = bench.pane->sectionsList()->verticalScrollBar();
    const int notch = 3 * bar->singleStep(); // one wheel notch
    int direction = 1;
    for (auto _ : state) {
        if (bar->value() + direction * notch > bar->maximum() || bar->value() + direction * notch < 0)
            direction = -direction;
        state.SetIterationTime(timed([&] { bar->setValue(bar->value() + direction * notch); }));
    }
}

void BM_TextSize(benchmark::State& state) {
    BenchPane bench(1000);
    bench.store->jump(500);
    BenchPane::settle();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        state.SetIterationTime(timed([&] { bench.preferences->setScriptTextSize(larger ? 26 : 25); }));
    }
}

// Storing the size alone, without a pane: the share of BM_TextSize that is the preference file's.
void BM_StoreTextSize(benchmark::State& state) {
    std::unique_ptr<Preferences> preferences = Preferences::createTemporary();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        state.SetIterationTime(timed([&] { preferences->setScriptTextSize(larger ? 26 : 25); }));
    }
}

} // namespace

BENCHMARK(BM_Choose)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_TextSize)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
BENCHMARK(BM_StoreTextSize)->Unit(benchmark::kMicrosecond)->UseManualTime()->MinTime(2);
