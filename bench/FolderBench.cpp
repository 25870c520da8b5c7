// Folder observation: listing and comparing a tree at the entry limit, and how
// long the main thread goes without a tick while a listing runs.
#include "bench/Budget.h"
#include "bench/MainThreadTiming.h"
#include "tests/support/LockedAdmin.h"
#include "platform/fake/FakePlatform.h"
#include "recording/FileEvents.h"
#include "recording/FolderListing.h"
#include "recording/Tracker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// 20,000 entries: 100 folders of 199 files each.
const QString &tree()
{
    // A static temporary folder that lives for the whole program. The lambda fills it once on the
    // first call: 100 folders plus 100 × 199 files gives 20,000 entries.
    static QTemporaryDir dir;
    static const bool made = [] {
        for (int d = 0; d < 100; ++d) {
            const QString folder = dir.filePath(u"shoot-%1"_s.arg(d));
            QDir().mkpath(folder);
            for (int f = 0; f < 199; ++f)
                QFile(folder + u"/IMG_%1.CR3"_s.arg(f)).open(QIODevice::WriteOnly);
        }
        return true;
    }();
    // `made` exists only to make the lambda run once.
    Q_UNUSED(made);
    static const QString path = dir.path();
    return path;
}

void BM_ListTree(benchmark::State &state)
{
    for (auto _ : state) {
        const FolderListing listing = FolderListing::of(tree());
        // Only the 19,900 files are counted, not the 100 folders. Any other count, or a warning,
        // marks the run as failed, so a different tree is never timed.
        if (!listing.warning.isEmpty() || listing.files.size() != 19'900)
            state.SkipWithError("unexpected listing");
    }
}
BENCHMARK(BM_ListTree)->Unit(benchmark::kMillisecond);

void BM_CompareListings(benchmark::State &state)
{
    // Listed once outside the loop, so only the comparison is timed.
    const FolderListing before = FolderListing::of(tree());
    FolderListing after = before;
    int i = 0;
    for (auto it = after.files.begin(); it != after.files.end(); ++it, ++i) {
        // Moves every 100th entry's time forward a minute: i = 0, 100, …, 19,800, which is 199
        // changed files.
        if (i % 100 == 0)
            it.value() = it.value().addSecs(60);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(FileEvents::between(before.files, after.files).size());
}
BENCHMARK(BM_CompareListings)->Unit(benchmark::kMillisecond);

// Ticks every 10 ms while listings of the tree run back to back, for three
// seconds; returns the longest single piece of main-thread work.
double longestMainThreadHoldMs(TimingApplication &app)
{
    QTemporaryDir home;
    platform::fake::FakePlatform fake(home.path(), QDateTime::currentDateTimeUtc());
    fake.settings.setValue(u"consent"_s, true);
    fake.settings.setValue(u"running"_s, true);
    fake.settings.setValue(u"watchFolder"_s, tree());
    LockedAdmin admin(fake);
    // With ownTimer off, the tracker ticks only when the ticker calls tick().
    Tracker tracker(fake.platform, admin.account, {.ownTimer = false});

    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        // Advances fake time by 10 ms per tick, keeping pace with the 10 ms timer.
        fake.clock.advance(0.01);
        tracker.tick();
        tracker.scanFolder(); // starts one whenever none is in flight
    });
    ticker.start(10);
    // Clears the longest event left over from the benchmarks, so only this run counts.
    app.longestNs = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return double(app.longestNs) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    // Created before anything else, so every event of the run passes through its notify.
    TimingApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Builds the tree before any benchmark times a listing.
    tree();
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    budgetLine("folder-list-20000", fixed(reporter.ns("BM_ListTree") / 1e6, "ms"), "reported", true);
    budgetLine("folder-compare-20000", fixed(reporter.ns("BM_CompareListings") / 1e6, "ms"), "reported", true);
    const double hold = longestMainThreadHoldMs(app);
    budgetLine("folder-scan-main-thread-hold", fixed(hold, "ms") + " longest main-thread event while listing (thread CPU time)", "20 ms",
               hold < 20.0);
    benchmark::Shutdown();
    return 0;
}
