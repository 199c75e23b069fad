// Markdown import against the least any reader must do with the same file (decode it strictly,
// split it into lines), and export of a large script. Ratios are printed after the table.
#include "core/ScriptFormat.h"

#include <QStringDecoder>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr qsizetype fileBytes = 2'000'000;

const QByteArray header = "# Benchmark\n\n| Section | Time | Script |\n| --- | --- | --- |\n";

QByteArray timeRange(qint64 start, qint64 end) {
    const auto time = [](qint64 s) -> QByteArray {
        return QByteArray::number(s / 60) + ':' + QByteArray::number(s % 60 + 100).mid(1);
    };
    return time(start) + "\xe2\x80\x93" + time(end);
}

// Prose with the odd line break, curly apostrophe and escaped pipe, as a writer would leave it.
QByteArray prose(qsizetype size) {
    const QByteArray sentence =
        "Open the settings panel and show that the new option is there; it\xe2\x80\x99s "
        "off by default.<br>Then turn it on \\| off again. ";
    QByteArray text;
    while (text.size() + sentence.size() <= size)
        text += sentence;
    return text + QByteArray(size - text.size(), 'x');
}

// 1,000 rows of 86 seconds whose script texts fill the file to 2,000,000 bytes.
QByteArray longRows() {
    QByteArrayList prefixes;
    qsizetype used = header.size();
    for (int i = 0; i < 1000; ++i) {
        prefixes.append("| Part " + QByteArray::number(i + 1) + " | " + timeRange(i * 86, (i + 1) * 86) +
                        " | ");
        used += prefixes.last().size() + 3; // the closing " |\n"
    }
    QByteArray file = header;
    for (int i = 0; i < 1000; ++i) {
        const qsizetype extra = i == 999 ? (fileBytes - used) % 1000 : 0;
        file += prefixes[i] + prose((fileBytes - used) / 1000 + extra) + " |\n";
    }
    return file;
}

// One-second rows with a short text until the file is full; the parse reads every row and then
// refuses the script for having more than 1,000 sections.
QByteArray shortRows() {
    QByteArray file = header;
    for (qint64 i = 0;; ++i) {
        const QByteArray row =
            "| Step " + QByteArray::number(i + 1) + " | " + timeRange(i, i + 1) + " | Click. |\n";
        if (file.size() + row.size() > fileBytes)
            break;
        file += row;
    }
    return file + QByteArray(fileBytes - file.size(), '\n');
}

QString decodeStrictly(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        std::abort();
    return text;
}

void checkSize(benchmark::State& state, const QByteArray& bytes) {
    if (bytes.size() != fileBytes)
        state.SkipWithError("the input is not 2,000,000 bytes");
}

void DecodeAndSplit(benchmark::State& state, const QByteArray& bytes) {
    checkSize(state, bytes);
    for (auto _ : state) {
        const QStringList lines = decodeStrictly(bytes).split(u'\n');
        benchmark::DoNotOptimize(lines.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void Parse(benchmark::State& state, const QByteArray& bytes) {
    checkSize(state, bytes);
    const QString text = decodeStrictly(bytes);
    for (auto _ : state) {
        const auto result = ScriptFormat::parse(text, u"Benchmark"_s);
        benchmark::DoNotOptimize(result.has_value());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// What an import costs from the bytes on: decoding included, as in the baseline.
void DecodeAndParse(benchmark::State& state, const QByteArray& bytes) {
    checkSize(state, bytes);
    for (auto _ : state) {
        const auto result = ScriptFormat::parse(decodeStrictly(bytes), u"Benchmark"_s);
        benchmark::DoNotOptimize(result.has_value());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void Markdown(benchmark::State& state) {
    Recording recording{QUuid::createUuid(), u"Benchmark"_s, {}};
    for (int i = 0; i < 1000; ++i)
        recording.cues.append(Cue{QUuid::createUuid(), u"Part "_s + QString::number(i + 1), 86,
                                  u"Show the panel | then the <b>list</b> & its totals.\nPause. "_s});
    for (auto _ : state) {
        const auto text = ScriptFormat::markdown(recording);
        benchmark::DoNotOptimize(text->size());
    }
}

const QByteArray longInput = longRows();
const QByteArray shortInput = shortRows();

BENCHMARK_CAPTURE(DecodeAndSplit, long_rows, longInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Parse, long_rows, longInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeAndParse, long_rows, longInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeAndSplit, short_rows, shortInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Parse, short_rows, shortInput)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DecodeAndParse, short_rows, shortInput)->Unit(benchmark::kMillisecond);
BENCHMARK(Markdown)->Unit(benchmark::kMillisecond);

// The console table, then each Parse and DecodeAndParse run as a multiple of the DecodeAndSplit run of the
// same input (the medians when the runs are repeated).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!run.error_occurred && (median || run.run_type == Run::RT_Iteration))
                m_times[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        for (const auto& [name, time] : m_times) {
            const auto slash = name.find('/');
            const std::string kind = name.substr(0, slash);
            if (kind != "Parse" && kind != "DecodeAndParse")
                continue;
            const auto baseline = m_times.find("DecodeAndSplit" + name.substr(slash));
            if (baseline != m_times.end())
                std::printf("%s: %.2f x DecodeAndSplit (target: 3 or less)\n", name.c_str(),
                            time / baseline->second);
        }
    }

private:
    std::map<std::string, double> m_times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
