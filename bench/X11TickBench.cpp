// What one sampling tick costs against a real X server with the window
// probe, and how much of a core the recorder takes over a minute of ticking.
// The program runs itself on a private headless desktop (Xvfb, openbox,
// private buses) so that figures do not depend on the desktop it was started from.
#include "bench/Budget.h"
#include "platform/linux/SystemClock.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/DBusMock.h"
#include "tests/platform/DesktopRig.h"
#include "tests/platform/TestDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <ctime>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int cpuTicks = 60;
constexpr int pointerMovesPerSecond = 50;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A window in front, as the recorder meets it all day: an application with
// an id, a desktop entry and a title, owned by another process.
struct Desktop
{
    explicit Desktop(qint64 ownerPid)
    {
        const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
        QDir().mkpath(applications);
        writeFile(applications + u"/org.example.Cutter.desktop"_s,
                  "[Desktop Entry]\nType=Application\nName=Example Cutter\nExec=cutter\n");
        window = display.createWindow();
        display.setProperty(window, "WM_CLASS", "STRING", 8, "cutter\0Cutter\0"_ba);
        display.setCardinal(window, "_NET_WM_PID", quint32(ownerPid));
        display.setText(window, "_GTK_APPLICATION_ID", u"org.example.Cutter"_s);
        display.setText(window, "_NET_WM_NAME", u"Highlights v3 — Wedding"_s);
        active = display.activate(window);
    }

    TestDisplay display;
    xcb_window_t window = XCB_WINDOW_NONE;
    bool active = false;
};

qint64 ownerPid = 0;
// Set when the window belongs to the stub browser, whose page the probe then reads over AT-SPI.
DBusMock *browser = nullptr;

void BM_X11Tick(benchmark::State &state)
{
    Desktop desktop(state.range(0) ? browser->pid() : ownerPid);
    if (!desktop.active) {
        state.SkipWithError("the window manager did not activate the window");
        return;
    }
    DesktopRig rig;
    rig.start();
    for (auto _ : state)
        rig.tick();
    const WorkSample &last = rig.tracker->samples().constLast();
    if (last.title.isEmpty() || (state.range(0) && last.document.isEmpty()))
        state.SkipWithError("the probe did not read the window's title or document");
}
BENCHMARK(BM_X11Tick)->ArgName("document")->Arg(0)->Arg(1)->Iterations(2000)->Repetitions(3)
    ->ReportAggregatesOnly()->Unit(benchmark::kMicrosecond);

// Sixty real ticks of the recorder's own one-second timer while the pointer
// moves fifty times a second (moved by xdotool, whose own time is not ours).
double cpuShareOverAMinute()
{
    Desktop desktop(ownerPid);
    DesktopRig rig;
    platform::linux_desktop::SystemClock clock;
    platform::Platform platform = rig.fake.with({.clock = &clock,
                                                 .workspace = &rig.desktop.workspace,
                                                 .inputClock = &rig.desktop.inputClock,
                                                 .windowContext = &rig.desktop.windowContext});
    rig.fake.settings.setValue(u"consent"_s, true);
    rig.fake.settings.setValue(u"running"_s, true);

    QStringList moves;
    for (int i = 0; i < (cpuTicks + 2) * pointerMovesPerSecond / 2; ++i)
        moves << u"mousemove_relative"_s << u"--"_s << u"3"_s << u"0"_s << u"sleep"_s << u"0.02"_s
              << u"mousemove_relative"_s << u"--"_s << u"-3"_s << u"0"_s << u"sleep"_s << u"0.02"_s;
    QProcess pointer;
    startChild(pointer, u"xdotool"_s, moves);

    const double cpuBefore = processCpuSeconds();
    Tracker tracker(platform, rig.admin.account, {.ownTimer = true});
    QEventLoop loop;
    QObject::connect(&tracker, &Tracker::samplesChanged, &loop, [&] {
        if (tracker.samples().size() >= cpuTicks)
            loop.quit();
    });
    QElapsedTimer wall;
    wall.start();
    loop.exec();
    const double cpu = processCpuSeconds() - cpuBefore;
    const double share = cpu / (double(wall.elapsed()) / 1000.0);
    const qsizetype moving = std::count_if(tracker.samples().cbegin(), tracker.samples().cend(),
                                           [](const WorkSample &s) { return s.mouseSeconds > 0; });
    std::printf("cpu over %lld ticks in %.1f s: %.3f s, %lld samples with the pointer moving\n",
                qlonglong(tracker.samples().size()), double(wall.elapsed()) / 1000.0, cpu, qlonglong(moving));
    pointer.kill();
    pointer.waitForFinished();
    return share;
}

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
    QCoreApplication app(argc, argv);
    const char *names[] = {"x11-tick-time", "x11-tick-time-document", "x11-tick-cpu"};
    if (const QString missing = DBusMock::missing(); !missing.isEmpty()) {
        for (const char *name : names)
            budgetLine(name, "not measured, " + missing.toStdString(), name == names[2] ? "1%" : "2 ms", false);
        return 0;
    }
    QProcess owner;
    startChild(owner, u"sleep"_s, {u"3600"_s});
    ownerPid = owner.processId();
    DBusMock accessibility(DBusMock::Bus::Session, u"org.a11y.Bus"_s,
                           {u"--template"_s, mockTemplate(u"a11y_bus.py"_s)});
    DBusMock stubBrowser(DBusMock::Bus::Session, u"org.a11y.atspi.Registry"_s,
                         {u"--template"_s, mockTemplate(u"atspi_browser.py"_s)});
    browser = &stubBrowser;

    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double titleOnly = reporter.ns("BM_X11Tick/document:0") / 1e6;
    const double withDocument = reporter.ns("BM_X11Tick/document:1") / 1e6;
    const double share = cpuShareOverAMinute() * 100.0;

    budgetLine(names[0],
               fixed(titleOnly, "ms", 3)
                   + " per tick: window title of an application without a document, accessibility on",
               "2 ms", titleOnly > 0 && titleOnly < 2.0);
    budgetLine(names[1],
               fixed(withDocument, "ms", 3)
                   + " per tick: title and page address over AT-SPI from a stub browser in Python",
               "2 ms", withDocument > 0 && withDocument < 2.0);
    budgetLine(names[2],
               fixed(share, "% of one core", 3) + " over 60 real ticks at 1 Hz, pointer moving 50 times a second",
               "1%", share > 0 && share < 1.0);
    benchmark::Shutdown();
    owner.kill();
    owner.waitForFinished();
    return 0;
}
