// Load and write of a large library against the bare Qt work they cannot avoid.
#include "core/RecordingJson.h"
#include "library/LibraryStorage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// 100 scripts of 1,000 sections, script texts of about 200 characters.
const QList<Recording>& largeLibrary() {
    // Built on the first call and shared from then on, so the benchmarks work on the same ids and
    // texts and don't pay for 100,000 sections each.
    static const QList<Recording> library = [] {
        const QString text =
            u"Open the settings, choose the account tab and show how the new export option "_s
            u"works for a team of five; then close the sheet and point at the badge that "_s
            u"confirms the change was saved locally."_s;
        QList<Recording> list;
        for (int s = 0; s < 100; ++s) {
            Recording recording{QUuid::createUuid(), u"Script "_s + QString::number(s), {}};
            for (int c = 0; c < 1000; ++c)
                recording.cues.append(Cue{QUuid::createUuid(), u"Section "_s + QString::number(c + 1), 86,
                                          text.left(190 + c % 20)});
            list.append(recording);
        }
        return list;
    }();
    return library;
}

// Lies in the benchmark's own temporary folder, which is deleted with `dir`.
QString libraryPath(const QTemporaryDir& dir) {
    return dir.filePath(u"Pacewell/scripts.json"_s);
}

void BM_LoadBaseline_fromJson(benchmark::State& state) {
    // Encoded before the loop, so only the parse is timed.
    const QByteArray bytes = RecordingJson::encodeList(largeLibrary());
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// Writes the library once through the storage, then times reading it back.
void BM_Load(benchmark::State& state) {
    QTemporaryDir dir;
    LibraryStorage storage(libraryPath(dir));
    storage.write(largeLibrary()).waitForFinished();
    // The size of the same encoding that the baseline parses, so that the two bytes-per-second
    // figures can be compared.
    const qint64 size = RecordingJson::encodeList(largeLibrary()).size();
    for (auto _ : state) {
        auto future = storage.load();
        future.waitForFinished();
        if (!future.result())
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_WriteBaseline_toJsonAndCommit(benchmark::State& state) {
    QTemporaryDir dir;
    // Encoding and parsing happen here, outside the loop. Each iteration then turns the finished
    // array into compact text and saves it.
    const QJsonArray array = QJsonDocument::fromJson(RecordingJson::encodeList(largeLibrary())).array();
    const QString path = dir.filePath(u"scripts.json"_s);
    for (auto _ : state) {
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(array).toJson(QJsonDocument::Compact));
        // QSaveFile writes to a temporary file and replaces the target on commit, so the baseline
        // includes that cost.
        if (!file.commit())
            state.SkipWithError("commit failed");
    }
}

// The same file is written again in each iteration, and waiting for the future puts the whole
// write inside the measurement.
void BM_Write(benchmark::State& state) {
    QTemporaryDir dir;
    LibraryStorage storage(libraryPath(dir));
    for (auto _ : state) {
        auto future = storage.write(largeLibrary());
        future.waitForFinished();
        if (!future.result())
            state.SkipWithError("write failed");
    }
}

// The Store's path: one script changed in the large library, the file unchanged since the last write.
void BM_ApplyUpsert(benchmark::State& state) {
    QTemporaryDir dir;
    LibraryStorage storage(libraryPath(dir));
    storage.write(largeLibrary()).waitForFinished();
    // A copy that keeps its id, so the upsert names a script the library already holds.
    Recording edited = largeLibrary().first();
    int edit = 0;
    for (auto _ : state) {
        // A new title each time ("Edit 1", "Edit 2") gives every apply a real change to store.
        edited.title = u"Edit "_s + QString::number(++edit);
        auto future = storage.apply({LibraryStorage::Change::Kind::Upsert, edited});
        future.waitForFinished();
        // A merged result counts as a failure too: that iteration would have read the file and
        // measured a different path.
        if (!future.result() || future.result()->merged)
            state.SkipWithError("apply failed or read the file");
    }
}

} // namespace

// Real time, because the storage benchmarks wait on futures, and the CPU time of the waiting
// thread would leave out work done on another one.
BENCHMARK(BM_LoadBaseline_fromJson)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_WriteBaseline_toJsonAndCommit)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_Write)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_ApplyUpsert)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

int main(int argc, char** argv) {
    // No widgets are used, so a core application is enough and no display is needed. It outlives
    // the benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
