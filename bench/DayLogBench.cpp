// How fast and how small a full day log loads, and what a five-sample flush costs.
#include "bench/Budget.h"
#include "bench/RealisticDay.h"
#include "recording/LogStore.h"
#include "recording/WorkSampleLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <simdjson.h>

using namespace Qt::StringLiterals;

namespace {

// Local midnight converted to UTC, so the generated samples start where the local day named by
// `day` starts.
const QDateTime dayStart = QDateTime(QDate(2026, 12, 5), QTime(0, 0), Qt::LocalTime).toUTC();

// Holds the full day log: each generated sample is encoded as a line into `bytes`, and the same
// bytes are written to `<day>.jsonl` in a temporary folder that lasts as long as the object. The
// in-memory copy is the input for the simdjson floor and the byte count for throughput.
struct DayFile
{
    QTemporaryDir dir;
    QString day = u"2026-12-05"_s;
    QByteArray bytes;

    DayFile()
    {
        // realisticDay's default count gives 86,400 samples, one per second.
        for (const WorkSample &s : realisticDay(dayStart))
            WorkSampleLine::append(bytes, s);
        QFile file(dir.filePath(day + u".jsonl"_s));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

// A function-local static, so the file is built on the first call and then shared by every
// benchmark and by the heap measurement.
DayFile &dayFile()
{
    static DayFile file;
    return file;
}

// The floor: simdjson alone walking every field of every line of the same
// bytes, already in memory and padded, as the loader must.
void BM_SimdjsonAlone(benchmark::State &state)
{
    // padded_string copies the bytes into a buffer with SIMDJSON_PADDING spare bytes past the end,
    // which on-demand parsing needs.
    const simdjson::padded_string bytes(dayFile().bytes.constData(), size_t(dayFile().bytes.size()));
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        size_t fields = 0;
        size_t start = 0;
        const std::string_view all(bytes.data(), bytes.size());
        while (start < all.size()) {
            size_t end = all.find('\n', start);
            if (end == std::string_view::npos)
                end = all.size();
            // Each line is parsed in place. The capacity is the rest of the buffer plus padding,
            // so no line is copied. For a line at offset 1,000 in 10,000 bytes, the capacity is
            // 9,000 plus padding.
            auto doc = parser.iterate(all.data() + start, end - start, all.size() + simdjson::SIMDJSON_PADDING - start);
            // On-demand parsing only does work for values that are read, so every field's value is
            // pulled out as string, number or bool.
            for (auto field : doc.get_object()) {
                std::string_view key = field.unescaped_key();
                auto value = field.value();
                if (value.type() == simdjson::ondemand::json_type::string)
                    key = value.get_string();
                else if (value.type() == simdjson::ondemand::json_type::number)
                    benchmark::DoNotOptimize(double(value.get_double()));
                else
                    benchmark::DoNotOptimize(bool(value.get_bool()));
                benchmark::DoNotOptimize(key);
                ++fields;
            }
            // Steps past the newline. A last line without one ends at the buffer's size, which
            // pushes `start` beyond it and ends the loop.
            start = end + 1;
        }
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SimdjsonAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_LoadFullDay(benchmark::State &state)
{
    for (auto _ : state) {
        // The store is constructed inside the timed region, so its setup counts as part of
        // loading.
        LogStore store(dayFile().dir.path());
        store.load(dayFile().day);
        benchmark::DoNotOptimize(store.samples().size());
        state.PauseTiming(); // letting go of the loaded day is not part of loading it
        // The store's destructor runs at the end of the body, after timing resumes, so the day is
        // handed over here while the clock is paused.
        store.replaceSamples({});
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * dayFile().bytes.size());
}
BENCHMARK(BM_LoadFullDay)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

void BM_FlushFiveSamples(benchmark::State &state)
{
    QTemporaryDir dir;
    LogStore store(dir.path());
    // Five consecutive samples starting 36,000 s (ten hours) after the day's start.
    const SampleList five = realisticDay(dayStart.addSecs(36'000), 5);
    for (auto _ : state) {
        for (const WorkSample &s : five)
            store.append(s);
        benchmark::DoNotOptimize(store.flush());
        state.PauseTiming();
        store.replaceSamples({});
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FlushFiveSamples)->Unit(benchmark::kMicrosecond);

double loadedDayHeapMegabytes()
{
    // Heap in use: small blocks plus the large ones malloc maps directly.
    const auto inUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    malloc_trim(0);
    const size_t before = inUse();
    // The store stays alive until `after` is read, so the loaded day is counted in the difference.
    LogStore store(dayFile().dir.path());
    store.load(dayFile().day);
    const size_t after = inUse();
    // Converts bytes to MiB: 33,554,432 bytes gives exactly 32.0.
    return double(after - before) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    // Calling dayFile() here builds the log before any benchmark runs, so its cost falls in no
    // timing.
    std::printf("day file: %.1f MB, 86400 lines\n", double(dayFile().bytes.size()) / 1e6);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double simdjsonMs = reporter.ns("BM_SimdjsonAlone") / 1e6;
    const double loadMs = reporter.ns("BM_LoadFullDay") / 1e6;
    // For example, a 60 ms load against a 25 ms simdjson pass gives 2.4x, within the 3x budget.
    const double ratio = loadMs / simdjsonMs;
    budgetLine("day-load-vs-simdjson", fixed(ratio, "x") + " (" + fixed(loadMs, "ms") + " vs " + fixed(simdjsonMs, "ms") + ")",
               "3x", ratio <= 3.0);
    budgetLine("day-load-time", fixed(loadMs, "ms"), "100 ms", loadMs < 100.0);
    // Measured once, after all the benchmarks, outside the benchmark framework.
    const double heap = loadedDayHeapMegabytes();
    budgetLine("day-load-heap", fixed(heap, "MB"), "32 MB", heap <= 32.0);
    const double flushUs = reporter.ns("BM_FlushFiveSamples") / 1e3;
    // The flush figure is only reported; its check always passes.
    budgetLine("flush-5-samples", fixed(flushUs, "us") + " (one open, one write, one close)", "reported", true);
    benchmark::Shutdown();
    return 0;
}
