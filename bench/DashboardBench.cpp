// What one dashboard refresh costs on a full day: every figure the screens
// show, read once per second while the recorder appends one sample a second.
#include "bench/Budget.h"
#include "bench/RealisticDay.h"
#include "reports/AppTotals.h"
#include "reports/DayFigures.h"
#include "reports/Sessions.h"
#include "reports/StateTime.h"
#include "reports/Timeline.h"

using namespace Qt::StringLiterals;

namespace {

// Samples carry UTC times, as the recorder's clock and the log reader give them.
const QDateTime dayStart = QDateTime(QDate(2026, 12, 5), QTime(0, 0), Qt::LocalTime).toUTC();

// The screens' per-state figures: the four activity metrics, locked time and gaps.
const QString shownStates[] = {SampleState::active, SampleState::idle, SampleState::activeEstimated,
                               SampleState::idleEstimated, SampleState::locked, SampleState::unobservedGap};

// A full day, of which the last hour is still to come: each refresh appends
// one of its samples, and the day starts over when the hour is used up.
struct Day
{
    static constexpr qsizetype toCome = 3600;
    const SampleList all = realisticDay(dayStart);
    SampleList loaded() const { return all.first(all.size() - toCome); }
};

const Day &day()
{
    static const Day d;
    return d;
}

void BM_RefreshFromScratch(benchmark::State &state)
{
    SampleList samples = day().loaded();
    for (auto _ : state) {
        if (samples.size() == day().all.size()) {
            state.PauseTiming();
            samples = day().loaded();
            state.ResumeTiming();
        }
        samples.append(day().all[samples.size()]);
        const QList<AppTotal> totals = Reports::appTotals(samples);
        benchmark::DoNotOptimize(Reports::visibleAppTotals(totals, u"fin"_s));
        for (const QString &shown : shownStates)
            benchmark::DoNotOptimize(Reports::stateTime(samples, shown));
        benchmark::DoNotOptimize(Reports::sessions(samples));
        benchmark::DoNotOptimize(Reports::timelineBins(samples, dayStart));
    }
}
BENCHMARK(BM_RefreshFromScratch)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

void BM_RefreshDayFigures(benchmark::State &state)
{
    DayFigures figures;
    figures.reset(day().loaded());
    qsizetype next = day().all.size() - Day::toCome;
    for (auto _ : state) {
        if (next == day().all.size()) {
            state.PauseTiming();
            figures.reset(day().loaded());
            next = day().all.size() - Day::toCome;
            state.ResumeTiming();
        }
        figures.append(day().all[next++]);
        benchmark::DoNotOptimize(figures.appTotals());
        benchmark::DoNotOptimize(figures.visibleAppTotals(u"fin"_s));
        for (const QString &shown : shownStates)
            benchmark::DoNotOptimize(figures.stateTime(shown));
        benchmark::DoNotOptimize(figures.sessions());
        benchmark::DoNotOptimize(figures.timelineBins(dayStart));
    }
}
BENCHMARK(BM_RefreshDayFigures)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

// Loading a day or rolling over rebuilds the figures from the whole list once.
void BM_ResetDayFigures(benchmark::State &state)
{
    DayFigures figures;
    for (auto _ : state)
        figures.reset(day().all);
}
BENCHMARK(BM_ResetDayFigures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double scratchMs = reporter.ns("BM_RefreshFromScratch") / 1e6;
    const double figuresMs = reporter.ns("BM_RefreshDayFigures") / 1e6;
    budgetLine("dashboard-refresh-time", fixed(figuresMs, "ms", 4) + " per refresh of a full day", "2 ms",
               figuresMs <= 2.0);
    const double speedup = scratchMs / figuresMs;
    budgetLine("dashboard-refresh-vs-scratch",
               fixed(speedup, "x") + " (" + fixed(scratchMs, "ms") + " from scratch)", "20x", speedup >= 20.0);
    const double resetMs = reporter.ns("BM_ResetDayFigures") / 1e6;
    budgetLine("dashboard-figures-rebuild", fixed(resetMs, "ms") + " (load or rollover, once)", "reported", true);
    benchmark::Shutdown();
    return 0;
}
