// One tick of a running script plus the timer panel's read of it, against a 50 ms interval.
#include "library/ClockFace.h"
#include "library/LibraryStorage.h"
#include "library/Store.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace {

// 100 scripts of 1,000 sections of 86 seconds.
QList<Recording> largeLibrary() {
    QList<Recording> list;
    for (int s = 0; s < 100; ++s) {
        Recording recording{QUuid::createUuid(), u"Script "_s + QString::number(s), {}};
        for (int c = 0; c < 1000; ++c)
            recording.cues.append(
                Cue{QUuid::createUuid(), u"Section "_s + QString::number(c + 1), 86, u"Say the line."_s});
        list.append(recording);
    }
    return list;
}

// What the timer panel reads on each change: the face, with every text it shows.
void readTimerPanel(const Store& store, double now) {
    const ClockFace face = ClockFace::of(store, {.now = now});
    benchmark::DoNotOptimize(face.clock.constData());
}

void BM_TickAndTimerPanelReads(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Pacewell/scripts.json"_s);
    const QList<Recording> library = largeLibrary();
    LibraryStorage(path).write(library).waitForFinished();

    double clock = 1000;
    Store store(path, false, [&clock] { return clock; });
    const QFuture<void> loading = store.load();
    while (!loading.isFinished())
        QCoreApplication::processEvents();
    // The last script, halfway through, so that every lookup and sum does its full share of work.
    store.choose(library.last().id);
    store.jump(500);
    store.toggle();
    // As often as a fixed 50 ms ticker would.
    const double interval = 0.05;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        clock += interval;
        store.tick();
        readTimerPanel(store, clock);
        if (!store.running()) {
            store.jump(500);
            store.toggle();
        }
    }
    const double perTick = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() /
                           double(state.iterations());
    state.counters["percent_of_interval"] = 100 * perTick / interval;
}

} // namespace

BENCHMARK(BM_TickAndTimerPanelReads)->Unit(benchmark::kMicrosecond)->MinTime(2);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
