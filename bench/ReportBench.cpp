// What `quillmere report --markdown` costs on a full day log, and how much of
// it is reading the file: the report itself should add little to that.
#include "app/ReportCommand.h"
#include "bench/Budget.h"
#include "bench/RealisticDay.h"
#include "recording/WorkSampleLine.h"
#include "reports/MarkdownReport.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

struct DayFile
{
    QTemporaryDir dir;
    QString path = dir.filePath(u"2026-12-05.jsonl"_s);
    qint64 size = 0;

    DayFile()
    {
        QByteArray bytes;
        for (const WorkSample &s : realisticDay(QDateTime(QDate(2026, 12, 5), QTime(0, 0), Qt::LocalTime).toUTC()))
            WorkSampleLine::append(bytes, s);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        size = bytes.size();
    }
};

DayFile &dayFile()
{
    static DayFile file;
    return file;
}

SampleList readDay()
{
    QFile file(dayFile().path);
    file.open(QIODevice::ReadOnly);
    const uchar *mapped = file.map(0, file.size());
    WorkSampleLine::Reader reader;
    return reader.decodeAll(std::string_view(reinterpret_cast<const char *>(mapped), size_t(file.size())));
}

// The whole command, output to /dev/null.
void BM_ReportCommand(benchmark::State &state)
{
    QFile devNull(u"/dev/null"_s);
    devNull.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QFile err;
    err.open(stderr, QIODevice::WriteOnly);
    const QStringList arguments{u"--markdown"_s, dayFile().path};
    for (auto _ : state) {
        if (ReportCommand::run(arguments, u"Mac"_s, devNull, err) != 0)
            state.SkipWithError("report failed");
    }
}
BENCHMARK(BM_ReportCommand)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// Its floor: opening, mapping and decoding the file.
void BM_ReadAndDecode(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readDay());
}
BENCHMARK(BM_ReadAndDecode)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// The rest of it: the report from samples already in memory, out to /dev/null.
void BM_ReportFromMemory(benchmark::State &state)
{
    const SampleList day = readDay();
    QFile devNull(u"/dev/null"_s);
    devNull.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (auto _ : state)
        devNull.write(Reports::markdown(day, u"Mac"_s).toUtf8());
}
BENCHMARK(BM_ReportFromMemory)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("day file: %.1f MB, 86400 lines\n", double(dayFile().size) / 1e6);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double totalMs = reporter.ns("BM_ReportCommand") / 1e6;
    const double readMs = reporter.ns("BM_ReadAndDecode") / 1e6;
    const double reportMs = reporter.ns("BM_ReportFromMemory") / 1e6;
    budgetLine("report-markdown-full-day", fixed(totalMs, "ms"), "reported", true);
    // The two parts side by side, each measured on its own, so that a busy
    // machine during one benchmark skews the share less than against the total.
    const double readShare = readMs / (readMs + reportMs) * 100;
    budgetLine("report-markdown-reading-share",
               fixed(readShare, "%", 0) + " is reading the file (read and decode " + fixed(readMs, "ms")
                   + ", report from memory " + fixed(reportMs, "ms") + ")",
               "over 50 %", readShare > 50);
    benchmark::Shutdown();
    return 0;
}
