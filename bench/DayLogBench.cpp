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

const QDateTime dayStart = QDateTime(QDate(2026, 12, 5), QTime(0, 0), Qt::LocalTime).toUTC();

struct DayFile
{
    QTemporaryDir dir;
    QString day = u"2026-12-05"_s;
    QByteArray bytes;

    DayFile()
    {
        for (const WorkSample &s : realisticDay(dayStart))
            WorkSampleLine::append(bytes, s);
        QFile file(dir.filePath(day + u".jsonl"_s));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }
};

DayFile &dayFile()
{
    static DayFile file;
    return file;
}

// The floor: simdjson alone walking every field of every line, as the loader must.
void BM_SimdjsonAlone(benchmark::State &state)
{
    const QByteArray &bytes = dayFile().bytes;
    simdjson::ondemand::parser parser;
    std::vector<char> padded;
    for (auto _ : state) {
        size_t fields = 0;
        size_t start = 0;
        const std::string_view all(bytes.constData(), size_t(bytes.size()));
        while (start < all.size()) {
            const size_t end = all.find('\n', start);
            const std::string_view line = all.substr(start, end - start);
            padded.assign(line.begin(), line.end());
            padded.resize(line.size() + simdjson::SIMDJSON_PADDING);
            auto doc = parser.iterate(padded.data(), line.size(), padded.size());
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
            start = end + 1;
        }
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_SimdjsonAlone)->Unit(benchmark::kMillisecond);

void BM_LoadFullDay(benchmark::State &state)
{
    LogStore store(dayFile().dir.path());
    for (auto _ : state) {
        store.load(dayFile().day);
        benchmark::DoNotOptimize(store.samples().size());
    }
    state.SetBytesProcessed(state.iterations() * dayFile().bytes.size());
}
BENCHMARK(BM_LoadFullDay)->Unit(benchmark::kMillisecond);

void BM_FlushFiveSamples(benchmark::State &state)
{
    QTemporaryDir dir;
    LogStore store(dir.path());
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
    SampleList none;
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    LogStore store(dayFile().dir.path());
    store.load(dayFile().day);
    const size_t after = mallinfo2().uordblks;
    return double(after - before) / (1024.0 * 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("day file: %.1f MB, 86400 lines\n", dayFile().bytes.size() / 1e6);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double simdjsonMs = reporter.ns("BM_SimdjsonAlone") / 1e6;
    const double loadMs = reporter.ns("BM_LoadFullDay") / 1e6;
    const double ratio = loadMs / simdjsonMs;
    budgetLine("day-load-vs-simdjson", fixed(ratio, "x") + " (" + fixed(loadMs, "ms") + " vs " + fixed(simdjsonMs, "ms") + ")",
               "3x", ratio <= 3.0);
    budgetLine("day-load-time", fixed(loadMs, "ms"), "100 ms", loadMs < 100.0);
    const double heap = loadedDayHeapMegabytes();
    budgetLine("day-load-heap", fixed(heap, "MB"), "32 MB", heap <= 32.0);
    const double flushUs = reporter.ns("BM_FlushFiveSamples") / 1e3;
    budgetLine("flush-5-samples", fixed(flushUs, "us") + " (one open, one write, one close)", "reported", true);
    benchmark::Shutdown();
    return 0;
}
