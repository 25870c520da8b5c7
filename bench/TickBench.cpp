// What one sampling tick costs, and that it does not grow with the day in memory.
#include "bench/Budget.h"
#include "tests/support/LockedAdmin.h"
#include "bench/RealisticDay.h"
#include "platform/fake/FakePlatform.h"
#include "recording/Tracker.h"
#include "recording/WorkSampleLine.h"
#include "reports/Reports.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QDateTime dayStart = QDateTime(QDate(2026, 12, 5), QTime(0, 0, 1), Qt::LocalTime).toUTC();

// Ticks on a scripted desktop whose day file already holds `daySamples` lines.
void BM_Tick(benchmark::State &state)
{
    QTemporaryDir home;
    platform::fake::FakePlatform fake(home.path(), dayStart);
    fake.settings.setValue(u"consent"_s, true);
    fake.settings.setValue(u"running"_s, true);
    fake.inputClock.allowed = true;
    fake.windowContext.isTrusted = true;
    fake.workspace.front = platform::FrontApp{u"com.apple.FinalCutApp"_s, u"Final Cut Pro"_s, 42};
    fake.windowContext.windows[42] = {u"Highlights v3 — Wedding"_s, u"file:///Users/a/Movies/Wedding.fcpbundle"_s};

    QByteArray lines;
    for (const WorkSample &s : realisticDay(dayStart.addSecs(-1), int(state.range(0))))
        WorkSampleLine::append(lines, s);
    QFile file(fake.paths.logFolder() + u'/' + Reports::day(dayStart) + u".jsonl"_s);
    QDir().mkpath(fake.paths.logFolder());
    file.open(QIODevice::WriteOnly);
    file.write(lines);
    file.close();

    LockedAdmin admin(fake);
    Tracker tracker(fake.platform, admin.account, {.ownTimer = false});
    for (auto _ : state) {
        fake.clock.advance(1);
        tracker.tick();
    }
    state.counters["samples"] = double(tracker.samples().size());
}
BENCHMARK(BM_Tick)->Arg(100)->Arg(86'400)->Iterations(20'000)->Unit(benchmark::kMicrosecond)->Repetitions(3)
    ->ReportAggregatesOnly();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // CPU time per tick: the wall time also holds the disk's answer to the
    // minute's report being synced, which says nothing about the day's size.
    const double small = reporter.cpuNs("BM_Tick/100") / 1e3;
    const double full = reporter.cpuNs("BM_Tick/86400") / 1e3;
    const double ratio = full / small;
    budgetLine("tick-full-day-vs-small-day",
               fixed(ratio, "x") + " (CPU per tick " + fixed(full, "us") + " with 86,400 samples vs " + fixed(small, "us")
                   + " with 100; wall " + fixed(reporter.ns("BM_Tick/86400") / 1e3, "us") + " vs "
                   + fixed(reporter.ns("BM_Tick/100") / 1e3, "us") + ")",
               "1.5x", ratio <= 1.5);
    benchmark::Shutdown();
    return 0;
}
