// One upload run at its limit, 2000 lines of a realistic day, to the test
// studio on 127.0.0.1 over TLS: how long it takes, how much of the main
// thread it uses, and the longest the main thread is held at once.
#include "bench/Budget.h"
#include "bench/MainThreadTiming.h"
#include "bench/RealisticDay.h"
#include "platform/fake/FakePlatform.h"
#include "recording/WorkSampleLine.h"
#include "server/StudioServer.h"
#include "tests/support/Awaited.h"
#include "tests/support/StudioTestServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString staffEmail = u"jo@studio.test"_s;
const QString staffPassword = u"jo's own twelve"_s;

struct Figures
{
    double wallMs = 0;
    double mainCpuMs = 0;
    std::vector<double> longestHoldMs; // per run
    double longestTickGapMs = 0;
};

// A paired staff machine whose day log holds 2000 lines not yet sent.
struct UploadRig
{
    UploadRig() : fake(home.path(), QDateTime(QDate(2026, 12, 5), QTime(18, 0), Qt::UTC))
    {
        studio.addAccount(staffEmail, staffPassword, u"staff"_s, u"Jo"_s);
        fake.settings.setValue(u"studioServerURL"_s, studio.address());
        server = std::make_unique<StudioServer>(fake.platform, StudioServer::Options{.tls = studio.clientTls()});
        if (!awaited(server->pairStaff(staffEmail, staffPassword, u"Edit Bay 2"_s)))
            qFatal("pairing with the test studio failed: %s", qPrintable(server->status()));
        QByteArray lines;
        for (const WorkSample &sample : realisticDay(QDateTime(QDate(2026, 12, 5), QTime(8, 0), Qt::UTC), 2000))
            WorkSampleLine::append(lines, sample);
        QDir().mkpath(fake.paths.logFolder());
        QFile log(fake.paths.logFolder() + u"/2026-12-05.jsonl"_s);
        log.open(QIODevice::WriteOnly);
        log.write(lines);
    }

    // One run from the start of the log; the server takes what it has seen
    // before as duplicates, which costs the client the same.
    void run()
    {
        fake.settings.remove(u"studioSyncOffset.2026-12-05.jsonl"_s);
        awaited(server->syncLocalLogs(fake.paths.logFolder()));
        if (server->status() != u"Synced 2026-12-05.jsonl · 100 events"_s)
            qFatal("the upload run did not send 2000 lines: %s", qPrintable(server->status()));
    }

    QTemporaryDir home;
    platform::fake::FakePlatform fake;
    StudioTestServer studio;
    std::unique_ptr<StudioServer> server;
};

Figures figures;

// Five runs; the wall time per run is Google Benchmark's, the main thread's
// CPU time and each run's longest hold are read around them. A timer every
// 10 ms stands for the recorder's tick and measures how long it had to wait.
void BM_UploadRun(benchmark::State &state)
{
    auto &app = static_cast<TimingApplication &>(*QCoreApplication::instance());
    UploadRig rig;
    rig.run(); // connection and TLS session set up outside the measurement

    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGapNs = std::max(longestGapNs, sinceTick.nsecsElapsed());
        sinceTick.start();
    });
    ticker.start(10);
    sinceTick.start();

    qint64 cpuNs = 0;
    for (auto _ : state) {
        app.longestNs = 0;
        const qint64 start = threadCpuNs();
        rig.run();
        cpuNs += threadCpuNs() - start;
        figures.longestHoldMs.push_back(double(app.longestNs) / 1e6);
    }
    figures.mainCpuMs = double(cpuNs) / 1e6 / double(state.iterations());
    figures.longestTickGapMs = double(longestGapNs) / 1e6;
}
BENCHMARK(BM_UploadRun)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    TimingApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    figures.wallMs = reporter.ns("BM_UploadRun") / 1e6;
    budgetLine("upload-run-2000-lines", fixed(figures.wallMs, "ms") + " per run of 20 requests", "reported", true);
    budgetLine("upload-run-main-thread-cpu", fixed(figures.mainCpuMs, "ms") + " main-thread CPU per run", "reported",
               true);
    // A hold of our own shows in every run; a jump of the clock in one. The
    // median of the runs' longest holds is the figure, the longest of all is shown beside it.
    std::vector<double> holds = figures.longestHoldMs;
    std::sort(holds.begin(), holds.end());
    const double median = holds[holds.size() / 2];
    budgetLine("upload-run-main-thread-hold",
               fixed(median, "ms") + " median of 5 runs' longest main-thread event (thread CPU time); longest of all "
                   + fixed(holds.back(), "ms") + ", thread clock noise " + fixed(clockNoiseMs(), "ms")
                   + ", longest wall gap between 10 ms ticks " + fixed(figures.longestTickGapMs, "ms"),
               "50 ms", median < 50.0);
    benchmark::Shutdown();
    return 0;
}
