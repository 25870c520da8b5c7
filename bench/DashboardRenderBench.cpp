// The admin's dashboard on its overview page, with a full day in memory,
// following the recorder's one new sample a second: what each re-render
// costs the main thread, and the main thread's share of one core over a
// minute. Both in the thread's own CPU time, so that the machine pausing the
// thread does not count.
#include "bench/Budget.h"
#include "bench/MainThreadTiming.h"
#include "bench/RealisticDay.h"
#include "platform/fake/FakePlatform.h"
#include "recording/Tracker.h"
#include "recording/WorkSampleLine.h"
#include "reports/Reports.h"
#include "server/StudioServer.h"
#include "tests/support/LockedAdmin.h"
#include "ui/Dashboard.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The day so far: 23 hours of one-second samples, the dashboard open at 23:00.
const QDateTime dayStart = QDateTime(QDate(2026, 12, 5), QTime(0, 0), Qt::LocalTime).toUTC();
constexpr int samplesSoFar = 23 * 3600;

// A recorder on the scripted desktop whose day log already holds the day so
// far, and its dashboard on screen.
struct Studio
{
    QTemporaryDir home;
    platform::fake::FakePlatform fake{home.path(), dayStart.addSecs(samplesSoFar)};
    std::unique_ptr<LockedAdmin> admin;
    std::unique_ptr<Tracker> tracker;
    std::unique_ptr<StudioServer> server;
    std::unique_ptr<Dashboard> dashboard;

    Studio()
    {
        fake.settings.setValue(u"consent"_s, true);
        fake.settings.setValue(u"running"_s, true);
        fake.inputClock.allowed = true;
        fake.windowContext.isTrusted = true;
        fake.workspace.front = platform::FrontApp{u"com.apple.FinalCutApp"_s, u"Final Cut Pro"_s, 42};
        fake.windowContext.windows[42] = {u"Highlights v3 — Wedding"_s, u"file:///Users/a/Movies/Wedding.fcpbundle"_s};
        QByteArray lines;
        for (const WorkSample &s : realisticDay(dayStart, samplesSoFar))
            WorkSampleLine::append(lines, s);
        QDir().mkpath(fake.paths.logFolder());
        QFile file(fake.paths.logFolder() + u'/' + Reports::day(dayStart) + u".jsonl"_s);
        file.open(QIODevice::WriteOnly);
        file.write(lines);
        file.close();

        admin = std::make_unique<LockedAdmin>(fake);
        tracker = std::make_unique<Tracker>(fake.platform, admin->account, Tracker::Options{.ownTimer = false});
        server = std::make_unique<StudioServer>(fake.platform, StudioServer::Options{});
        dashboard = std::make_unique<Dashboard>(*tracker, admin->account, *server, fake.platform);
        dashboard->show();
        // The first layout and paint of the window take several turns of the
        // loop; they are not what a new sample costs.
        QEventLoop loop;
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Everything the last change set off: the page's render, layout, paint.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // One second of the recorder, outside what is measured.
    void tick()
    {
        fake.clock.advance(1);
        tracker->tick();
    }
};

// Every single re-render of every run, besides the median Google Benchmark keeps.
std::vector<qint64> rerenderNs;

void BM_OverviewRerender(benchmark::State &state)
{
    Studio studio;
    for (auto _ : state) {
        studio.tick();
        const qint64 start = threadCpuNs();
        Studio::settle();
        const qint64 spent = threadCpuNs() - start;
        rerenderNs.push_back(spent);
        state.SetIterationTime(double(spent) / 1e9);
    }
    state.counters["samples"] = double(studio.tracker->samples().size());
}
BENCHMARK(BM_OverviewRerender)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly();

struct Share
{
    double mainThread; // of one core, tick and re-render together
    double ticks;      // of one core, the recorder's ticks alone
};

// A minute of the ordinary event loop: one tick a second, the dashboard
// re-rendering as it does on screen.
Share shareOverAMinute()
{
    Studio studio;
    qint64 tickNs = 0;
    QTimer second;
    QObject::connect(&second, &QTimer::timeout, [&] {
        const qint64 start = threadCpuNs();
        studio.tick();
        tickNs += threadCpuNs() - start;
    });
    second.start(1000);
    // A real event loop, which sleeps between events as the program's does.
    QEventLoop loop;
    QTimer::singleShot(60'000, &loop, &QEventLoop::quit);
    const qint64 cpuStart = threadCpuNs();
    QElapsedTimer wall;
    wall.start();
    loop.exec();
    const double wallNs = double(wall.nsecsElapsed());
    return {double(threadCpuNs() - cpuStart) / wallNs, double(tickNs) / wallNs};
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double rerenderMs = reporter.ns("BM_OverviewRerender") / 1e6;
    // The slowest one in a hundred holds the budget too; a lone longest one
    // may be the clock jumping, so it is shown beside the clock's own noise.
    std::sort(rerenderNs.begin(), rerenderNs.end());
    const double p99Ms = double(rerenderNs[rerenderNs.size() * 99 / 100]) / 1e6;
    const double longestMs = double(rerenderNs.back()) / 1e6;
    budgetLine("dashboard-overview-rerender",
               fixed(rerenderMs, "ms", 3) + " median per new sample, 99th percentile " + fixed(p99Ms, "ms", 3) +
                   ", longest " + fixed(longestMs, "ms", 3) + " (thread clock noise " + fixed(clockNoiseMs(), "ms") +
                   "), 82,800 samples in memory (main-thread CPU time)",
               "8 ms", rerenderMs < 8.0 && p99Ms < 8.0);
    const Share share = shareOverAMinute();
    budgetLine("dashboard-overview-cpu-share",
               fixed(100 * share.mainThread, "%", 3) + " of one core over a minute, main thread (ticks alone " +
                   fixed(100 * share.ticks, "%", 3) + ")",
               "2 %", share.mainThread < 0.02);
    benchmark::Shutdown();
    return 0;
}
