// The application's start-up with a full day on disk, up to the first window
// on screen, and the staff dashboard's refresh for each new sample of a full
// day.
//
// Start-up is timed twice. As the user meets it: the program itself launched
// on a private desktop (Xvfb, openbox, private buses) until its window is
// mapped, in wall time. And as our own main-thread work, from creating the
// application to its first painted window, in the thread's CPU time, which
// the machine's random pauses of tens of milliseconds do not inflate. The
// dashboard's refresh is main-thread work, timed the same way.
#include "app/QuillmereApp.h"
#include "access/ApprovalPrompt.h"
#include "bench/Budget.h"
#include "bench/RealisticDay.h"
#include "platform/fake/FakePlatform.h"
#include "recording/WorkSampleLine.h"
#include "reports/Reports.h"
#include "ui/StaffDashboard.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <ctime>
#include <poll.h>
#include <unistd.h>
#include <xcb/xcb.h>

using namespace Qt::StringLiterals;

namespace {

qint64 threadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// The recorder's clock stands at the end of a full day, whose log holds one
// sample for every second since midnight.
const QDateTime now = QDateTime(QDate(2026, 12, 5), QTime(23, 59, 0)).toUTC();

class ScriptlessPrompt final : public ApprovalPrompt
{
public:
    Answer ask(const QString &, const QString &, const QString &) override { return {}; }
    void alert(const QString &, const QString &) override {}
};

// Writes the day of `end` into `folder`: one sample for every second from
// midnight up to `end`.
void writeFullDay(const QString &folder, const QDateTime &end)
{
    QDir().mkpath(folder);
    QByteArray lines;
    const QDateTime midnight = QDateTime(end.toLocalTime().date(), QTime(0, 0)).toUTC();
    for (const WorkSample &sample : realisticDay(midnight, int(midnight.secsTo(end))))
        WorkSampleLine::append(lines, sample);
    QFile day(folder + u'/' + Reports::day(end) + u".jsonl"_s);
    if (!day.open(QIODevice::WriteOnly) || day.write(lines) != lines.size())
        qFatal("cannot write the day log");
}

// A home whose log folder holds the full day of `now`.
const QString &homeWithFullDay()
{
    static QTemporaryDir home;
    static const QString path = [] {
        writeFullDay(platform::fake::FakePaths(home.path()).logFolder(), now);
        return home.path();
    }();
    return path;
}

// Launches the program on the private desktop, with today's log full and
// recording on, and waits for its window to be mapped; the wall time from
// launch to map, or a negative value when no window came.
double launchToWindowMs()
{
    xcb_connection_t *x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        xcb_disconnect(x);
        return -1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(u"QT_QPA_PLATFORM"_s); // ours paints off screen; the program uses the display
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(QUILLMERE_BINARY), {});
    double mappedMs = -1;
    pollfd events{xcb_get_file_descriptor(x), POLLIN, 0};
    while (mappedMs < 0 && clock.elapsed() < 20'000 && ::poll(&events, 1, 1000) >= 0) {
        while (xcb_generic_event_t *event = xcb_poll_for_event(x)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && mappedMs < 0)
                mappedMs = double(clock.nsecsElapsed()) / 1e6;
            free(event);
        }
    }
    xcb_disconnect(x);
    program.terminate();
    if (!program.waitForFinished(10'000))
        program.kill();
    program.waitForFinished();
    return mappedMs;
}

// The median of several launches, the first one (cold caches, the secret
// service starting) left out.
double medianLaunchToWindowMs()
{
    writeFullDay(qEnvironmentVariable("XDG_DATA_HOME") + u"/Quillmere"_s, QDateTime::currentDateTimeUtc());
    QSettings settings(qEnvironmentVariable("XDG_CONFIG_HOME") + u"/Quillmere/quillmere.conf"_s, QSettings::IniFormat);
    settings.setValue(u"consent"_s, true);
    settings.setValue(u"running"_s, true);
    settings.sync();
    launchToWindowMs();
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i) {
        const double ms = launchToWindowMs();
        if (ms < 0)
            return -1;
        runs.push_back(ms);
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Counts the paint events of every widget: a timed refresh must have painted.
class PaintCount final : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// Creates the application on a machine that records, shows its window and
// paints it once, as the first frame on screen.
void BM_StartUpToFirstWindow(benchmark::State &state)
{
    ScriptlessPrompt prompt;
    for (auto _ : state) {
        platform::fake::FakePlatform fake(homeWithFullDay(), now);
        fake.settings.setValue(u"consent"_s, true);
        fake.settings.setValue(u"running"_s, true);

        const qint64 start = threadCpuNs();
        QuillmereApp app(fake.platform, prompt, {.ownTimer = false});
        PaintCount painted;
        qApp->installEventFilter(&painted);
        app.show();
        // Shown is when the window system has exposed it and it has painted.
        while (painted.paints == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        state.SetIterationTime(double(threadCpuNs() - start) / 1e9);
        if (app.tracker().samples().size() < 80'000 || painted.paints == 0)
            state.SkipWithError("the day was not loaded or the window not painted");
    }
}
BENCHMARK(BM_StartUpToFirstWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3);

// One new sample reaches a staff dashboard that shows a full day, which
// relabels itself and paints.
void BM_StaffDashboardNewSample(benchmark::State &state)
{
    platform::fake::FakePlatform fake(homeWithFullDay(), now);
    fake.settings.setValue(u"consent"_s, true);
    fake.settings.setValue(u"running"_s, true);
    ScriptlessPrompt prompt;
    QuillmereApp app(fake.platform, prompt, {.ownTimer = false});
    StaffDashboard dashboard(app.tracker(), app.studioServer());
    dashboard.resize(880, 720);
    dashboard.show();
    while (!dashboard.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);

    const SampleList more = realisticDay(now, 3600);
    qsizetype next = 0;
    PaintCount painted;
    qApp->installEventFilter(&painted);
    for (auto _ : state) {
        const qint64 start = threadCpuNs();
        app.tracker().append(more[next++ % more.size()]);
        dashboard.repaint();
        state.SetIterationTime(double(threadCpuNs() - start) / 1e9);
    }
    if (painted.paints < state.iterations())
        state.SkipWithError("the dashboard did not paint");
}
BENCHMARK(BM_StaffDashboardNewSample)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    // Measured on a private desktop always, so that the figures never depend
    // on the desktop the program was started from.
    if (!qEnvironmentVariableIsSet("QUILLMERE_PRIVATE_DESKTOP")
        && qEnvironmentVariableIsEmpty("QUILLMERE_DESKTOP_MISSING")) {
        std::vector<char *> arguments{const_cast<char *>(QUILLMERE_DESKTOP_WRAPPER)};
        arguments.insert(arguments.end(), argv, argv + argc);
        arguments.push_back(nullptr);
        ::execv(arguments[0], arguments.data());
        std::perror("cannot start the private desktop");
        return 1;
    }
    // The in-process part paints off screen; the program it launches uses the display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    benchmark::Initialize(&argc, argv);
    homeWithFullDay();
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double launchMs = medianLaunchToWindowMs();
    if (launchMs < 0)
        budgetLine("startup-to-first-window", "not measured, no window on the private desktop", "400 ms", false);
    else
        budgetLine("startup-to-first-window",
                   fixed(launchMs, "ms") + " from launch to the window mapped, full day log (wall time, median of 7)",
                   "400 ms", launchMs < 400.0);
    const double startMs = reporter.ns("BM_StartUpToFirstWindow") / 1e6;
    budgetLine("startup-main-thread",
               fixed(startMs, "ms") + " creating the application to its first painted window (thread CPU time)",
               "400 ms", startMs >= 0 && startMs < 400.0);
    const double renderMs = reporter.ns("BM_StaffDashboardNewSample") / 1e6;
    budgetLine("staff-dashboard-new-sample", fixed(renderMs, "ms", 3) + " per sample on a full day (thread CPU time)",
               "5 ms", renderMs >= 0 && renderMs < 5.0);
    benchmark::Shutdown();
    return 0;
}
