/*
 * Tests Tracker's sampling loop against a fake clock and fake platform services. Each test builds
 * a TrackerRig and moves time with tickAfter, which advances the clock and runs one tick. It then
 * reads samples(), currentState(), error() and the day files on disk. The areas covered are
 * defaults and defensive reading of stored settings, and the priority of states. They also include
 * what each sample keeps or drops, and how window context is filtered. The rest cover gaps when
 * ticks come late, the five-tick flush, midnight rollover, restart gaps, sleep and lock notices,
 * permission refresh and preview mode.
 */
#include "reports/Reports.h"
#include "tests/recording/TrackerRig.h"
#include "tests/support/SampleMaker.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// A fixed local time, so the day file is always 2026-12-05.
const QDateTime morning = localTime(u"2026-12-05 09:00:00"_s);

// The fake clock, moving on a little every time it is read: work takes time.
class BusyClock final : public platform::Clock
{
public:
    explicit BusyClock(platform::fake::FakeClock &clock) : m_clock(clock) {}
    // Every read moves the shared fake clock on by 0.04 seconds, so several reads during start-up
    // see different times. now() can be const because only the referenced clock changes.
    QDateTime now() const override
    {
        m_clock.advance(0.04);
        return m_clock.now();
    }

private:
    // A reference to the rig's clock, which must outlive this object.
    platform::fake::FakeClock &m_clock;
};
// An infinite input age stands for no input ever seen and must yield foreground-unverified.
constexpr double infinity = std::numeric_limits<double>::infinity();

// Five seconds recorded, then three minutes without the program.
void recordThenStopForThreeMinutes(TrackerRig &rig)
{
    rig.start();
    // Five ticks make exactly one flush, so all five samples are on disk before the tracker is
    // destroyed.
    for (int i = 0; i < 5; ++i)
        rig.tickAfter(1);
    // The tracker is destroyed and 180 seconds pass with no tracker at all; the next start must
    // account for them.
    rig.tracker.reset();
    rig.fake.clock.advance(180);
}

} // namespace

class TestTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshInstallationStartsWithDefaults()
    {
        TrackerRig rig(morning);
        rig.launch();
        const Tracker &t = *rig.tracker;
        // A fresh install uses a 120-second idle threshold and a built-in exclusion list. It has
        // no consent and is paused, with login not enabled and no app seen yet.
        QCOMPARE(t.idleThreshold(), 120.0);
        QCOMPARE(t.excluded(), u"com.apple.MobileSMS\nnet.whatsapp.WhatsApp\ncom.1password.1password"_s);
        QVERIFY(!t.consent() && !t.running());
        QCOMPARE(t.currentState(), u"paused"_s);
        QCOMPARE(t.loginStatus(), u"Not enabled"_s);
        QCOMPARE(t.currentApp(), u"Waiting"_s);
        // The recorder's root folder is created for its owner only.
        QCOMPARE(posixMode(t.root()), 0700);
    }

    void storedSettingsAreReadDefensively_data()
    {
        QTest::addColumn<QVariant>("threshold");
        QTest::addColumn<QVariant>("consent");
        QTest::addColumn<double>("expectedThreshold");
        QTest::addColumn<bool>("expectedRunning");
        QTest::newRow("stored 45") << QVariant(45.0) << QVariant(true) << 45.0 << true;
        // A threshold is kept only when it is a positive number; zero, negative values, text and
        // lists fall back to 120.
        QTest::newRow("stored 0 reads as 120") << QVariant(0) << QVariant(true) << 120.0 << true;
        QTest::newRow("negative") << QVariant(-30) << QVariant(true) << 120.0 << true;
        QTest::newRow("garbage text") << QVariant(u"soon"_s) << QVariant(u"maybe"_s) << 120.0 << false;
        // Running is restored only when consent reads as boolean true. The text maybe and the
        // number 42 do not count, even with running stored as true.
        QTest::newRow("a list") << QVariant(QStringList{u"1"_s, u"2"_s}) << QVariant(42) << 120.0 << false;
        QTest::newRow("no consent, running stored") << QVariant(60) << QVariant(false) << 60.0 << false;
    }
    void storedSettingsAreReadDefensively()
    {
        QFETCH(QVariant, threshold);
        QFETCH(QVariant, consent);
        TrackerRig rig(morning);
        rig.fake.settings.setValue(u"idleThreshold"_s, threshold);
        rig.fake.settings.setValue(u"consent"_s, consent);
        rig.fake.settings.setValue(u"running"_s, true);
        // A number stored where the exclusion list belongs is ignored, and the default list is
        // used.
        rig.fake.settings.setValue(u"excluded"_s, QVariant(7));
        rig.launch();
        QTEST(rig.tracker->idleThreshold(), "expectedThreshold");
        QTEST(rig.tracker->running(), "expectedRunning");
        QVERIFY(rig.tracker->excluded().contains(u"com.apple.MobileSMS"_s));
    }

    void stateFollowsItsPriority_data()
    {
        QTest::addColumn<bool>("sleeping");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("excluded");
        QTest::addColumn<bool>("inputAllowed");
        QTest::addColumn<double>("idleAge");
        QTest::addColumn<QString>("state");
        // The rows pin the order sleep, then locked, then excluded, then the input-based states.
        QTest::newRow("sleep outranks all") << true << true << true << true << 0.0 << u"sleep"_s;
        QTest::newRow("lock outranks exclusion") << false << true << true << true << 0.0 << u"locked"_s;
        QTest::newRow("excluded") << false << false << true << true << 0.0 << u"excluded"_s;
        QTest::newRow("active") << false << false << false << true << 119.9 << u"active"_s;
        // The threshold itself counts as idle: an age of 119.9 is active and 120.0 is idle.
        QTest::newRow("idle exactly at threshold") << false << false << false << true << 120.0 << u"idle"_s;
        // When input ages may not be read, the states are marked estimated.
        QTest::newRow("estimated active") << false << false << false << false << 10.0 << u"active-estimated"_s;
        QTest::newRow("estimated idle") << false << false << false << false << 120.0 << u"idle-estimated"_s;
        // An age that is infinite, negative or as long as a year is not trusted, and the state
        // falls back to foreground-unverified.
        QTest::newRow("age infinite") << false << false << false << false << infinity << u"foreground-unverified"_s;
        QTest::newRow("age negative") << false << false << false << false << -1.0 << u"foreground-unverified"_s;
        QTest::newRow("age a year") << false << false << false << false << 31'536'000.0 << u"foreground-unverified"_s;
    }
    void stateFollowsItsPriority()
    {
        QFETCH(bool, sleeping);
        QFETCH(bool, locked);
        QFETCH(bool, excluded);
        QFETCH(bool, inputAllowed);
        QFETCH(double, idleAge);
        QFETCH(QString, state);
        TrackerRig rig(morning);
        rig.fake.inputClock.allowed = inputAllowed;
        rig.fake.inputClock.anyInputAge = idleAge;
        rig.fake.settings.setValue(u"excluded"_s, excluded ? u"com.apple.FinalCutApp"_s : QString());
        Tracker &t = rig.start();
        // The sleep notice is emitted before the tick, so the tick already sees it.
        if (sleeping)
            Q_EMIT rig.fake.sessionMonitor.willSleep();
        rig.fake.sessionMonitor.locked = locked;
        rig.tickAfter(1);
        QCOMPARE(t.currentState(), state);
        // The live state and the newest sample's state must agree.
        QCOMPARE(t.samples().constLast().state, state);
    }

    void awayAndForegroundSamplesCarryWhatTheyShould()
    {
        TrackerRig rig(morning);
        rig.fake.settings.setValue(u"project"_s, u"Wedding"_s);
        // The stored name carries spaces and a line feed; samples hold the trimmed name.
        rig.fake.settings.setValue(u"staffName"_s, u"  Jonas \n"_s);
        rig.fake.windowContext.windows[42] = {u"Highlights"_s, u"file:///m/a.fcpbundle"_s};
        rig.fake.inputClock.anyInputAge = 300;
        // The pointer moved 0.1 seconds ago, but input is 300 seconds old, over the threshold. The
        // sample is idle, and an idle sample gets no pointer seconds.
        rig.fake.inputClock.pointerAge = 0.1; // moved, but the state is idle
        Tracker &t = rig.start();
        rig.tickAfter(1);
        rig.fake.sessionMonitor.locked = true;
        rig.tickAfter(1);

        const WorkSample idle = t.samples()[0];
        QCOMPARE(idle.state, u"idle"_s);
        QCOMPARE(idle.assignedProject, u"Wedding"_s);
        QCOMPARE(idle.staffName, u"Jonas"_s);
        QCOMPARE(idle.title, u"Highlights"_s);
        QCOMPARE(idle.mouseSeconds, 0.0);
        const WorkSample locked = t.samples()[1];
        QCOMPARE(locked.app, u"Locked"_s);
        QVERIFY(locked.bundle.isEmpty() && locked.assignedProject.isEmpty() && locked.title.isEmpty());
        // A locked sample shows Locked as its app and drops the bundle, project, title, staff name
        // and app context.
        QVERIFY(!locked.staffName && !locked.appContext);
    }

    void pointerRuleAndOwnWindow()
    {
        TrackerRig rig(morning);
        rig.fake.windowContext.windows[7] = {u"Settings"_s, {}};
        rig.fake.inputClock.pointerAge = 0.5;
        Tracker &t = rig.start();
        rig.tickAfter(1);
        // A pointer age of 0.5 is within the one-second tick, so the whole second counts as
        // pointer time.
        QCOMPARE(t.samples().constLast().mouseSeconds, 1.0);
        rig.fake.inputClock.pointerAge = 1.0; // not younger than the one-second stretch
        rig.tickAfter(1);
        QCOMPARE(t.samples().constLast().mouseSeconds, 0.0);

        // With the recorder itself in front, its own window title is not recorded, although its
        // app name is.
        rig.front(rig.fake.workspace.own, u"Corvane Studio"_s, 7);
        rig.tickAfter(1);
        QCOMPARE(t.samples().constLast().title, QString());
        QCOMPARE(t.samples().constLast().app, u"Corvane Studio"_s);
    }

    void noFrontAppIsUnknown()
    {
        TrackerRig rig(morning);
        rig.fake.workspace.front.reset();
        Tracker &t = rig.start();
        rig.tickAfter(1);
        // With no front app, both the app name and the bundle read unknown.
        QCOMPARE(t.samples().constLast().app, u"Unknown"_s);
        QCOMPARE(t.samples().constLast().bundle, u"unknown"_s);
    }

    void missingDesktopIsToldOncePerLoss()
    {
        TrackerRig rig(morning);
        rig.fake.workspace.front.reset();
        rig.fake.workspace.unavailable = u"no X display"_s;
        rig.fake.inputClock.allowed = false;
        rig.fake.inputClock.anyInputAge = infinity;
        rig.fake.windowContext.isTrusted = false;
        Tracker &t = rig.start();
        // The missing display is reported at start, before the first tick.
        QCOMPARE(t.error(), u"Front application unknown: no X display"_s);

        rig.tickAfter(1);
        const WorkSample sample = t.samples().constLast();
        QCOMPARE(sample.state, u"foreground-unverified"_s);
        QCOMPARE(sample.app, u"Unknown"_s);
        QCOMPARE(sample.bundle, u"unknown"_s);

        // A later message (a folder where today's file belongs) is not buried
        // by the checks that follow while the display stays away.
        const QString dayFile = rig.fake.paths.logFolder() + u"/2026-12-05.jsonl"_s;
        QVERIFY(QDir().mkpath(dayFile));
        // One earlier tick plus these four make the fifth tick, whose flush fails on the folder.
        for (int i = 0; i < 4; ++i)
            rig.tickAfter(1);
        QVERIFY(t.error().startsWith(u"Log write failed: "_s));
        QVERIFY(QDir(dayFile).removeRecursively());
        // These ten ticks include two successful flushes while the display is still missing. The
        // log message stays; neither the recovery nor the ongoing loss replaces it.
        for (int i = 0; i < 10; ++i)
            rig.tickAfter(1);
        QVERIFY(t.error().startsWith(u"Log write failed: "_s));

        // The display comes back, then goes away again: that is a new loss.
        rig.fake.workspace.unavailable.clear();
        for (int i = 0; i < 5; ++i)
            rig.tickAfter(1);
        rig.fake.workspace.unavailable = u"the X display closed the connection"_s;
        for (int i = 0; i < 5; ++i)
            rig.tickAfter(1);
        // Five ticks with the display back end the loss, so losing it again shows the new
        // description.
        QCOMPARE(t.error(), u"Front application unknown: the X display closed the connection"_s);
    }

    void exclusionListToleratesMessyLines()
    {
        TrackerRig rig(morning);
        // The list has CRLF endings, padded names and blank lines. Lines are trimmed, and empty
        // ones are ignored.
        rig.fake.settings.setValue(u"excluded"_s, u"com.a.One\r\n  com.b.Two  \n\n"_s);
        Tracker &t = rig.start();
        for (const auto &[bundle, state] : {std::pair{u"com.a.One"_s, u"excluded"_s}, {u"com.b.Two"_s, u"excluded"_s},
                                            {u"com.b.two"_s, u"active"_s}, {u"com.a.One\r"_s, u"active"_s}}) {
            rig.front(bundle, u"App"_s);
            rig.tickAfter(1);
            QCOMPARE(t.currentState(), state);
        }
    }

    void contextIsFilteredAndCut()
    {
        TrackerRig rig(morning);
        const QString longTitle = QString(1500, u'é');
        const QString longDocument = QString(1500, u'd');
        rig.fake.windowContext.windows[1] = {longTitle, longDocument};
        rig.fake.windowContext.windows[2] = {u" https://u:p@example.com/a?q=1 "_s, std::nullopt};
        // Two code points, one character: never cut in half.
        rig.fake.windowContext.windows[3] = {QString(999, u'x') + u"e\u0301tail"_s, {}};
        Tracker &t = rig.start();
        // The title is cut to 1000 characters; the document path is kept whole at 1500.
        QCOMPARE(t.context(1), std::pair(longTitle.left(1000), longDocument));
        // The URL is trimmed and its user info and query are removed. A missing document gives an
        // empty string.
        QCOMPARE(t.context(2), std::pair(u"https://example.com/a"_s, QString()));
        // 999 x's plus e and the accent make 1001 code units. Cutting at 1000 would split the
        // accent from its e, so the whole cluster is kept and the result is 1001 long.
        QCOMPARE(t.context(3).first, QString(999, u'x') + u"e\u0301"_s);
        // An unknown window id gives an empty title and document.
        QCOMPARE(t.context(99), std::pair(QString(), QString()));
        // Window lookups are given 0.15 seconds.
        QCOMPARE(rig.fake.windowContext.lastTimeout, 0.15);
    }

    void ticksWithoutTheLoopLeaveAGap_data()
    {
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<QString>("state");
        QTest::addColumn<double>("seconds");
        // A tick 7 seconds late becomes a gap of 7 seconds instead of a sample.
        QTest::newRow("seven seconds") << 7.0 << u"unobserved-gap"_s << 7.0;
        // A clock set back 30 seconds gives a gap of zero seconds, never a negative one.
        QTest::newRow("clock set back") << -30.0 << u"unobserved-gap"_s << 0.0;
        // Five seconds is still an ordinary sample; only longer intervals become gaps.
        QTest::newRow("exactly five is a sample") << 5.0 << u"active"_s << 5.0;
    }
    void ticksWithoutTheLoopLeaveAGap()
    {
        QFETCH(double, elapsed);
        TrackerRig rig(morning);
        Tracker &t = rig.start();
        rig.tickAfter(1);
        rig.tickAfter(elapsed);
        QCOMPARE(t.samples().size(), 2);
        QTEST(t.samples().constLast().state, "state");
        QTEST(t.samples().constLast().seconds, "seconds");
        if (t.samples().constLast().state == u"unobserved-gap"_s) {
            const WorkSample &gap = t.samples().constLast();
            // A gap carries no app, bundle, staff name or pointer time.
            QVERIFY(gap.app.isEmpty() && gap.bundle.isEmpty() && !gap.staffName && gap.mouseSeconds == 0);
        }
    }

    void flushesEveryFifthTickInOneWrite()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start();
        for (int i = 0; i < 4; ++i)
            rig.tickAfter(1);
        // Four ticks leave everything buffered; the fifth writes all five lines in one go.
        QVERIFY(rig.dayFile(u"2026-12-05"_s).isEmpty());
        rig.tickAfter(1);
        QCOMPARE(rig.dayFile(u"2026-12-05"_s).count('\n'), 5);
        QVERIFY(t.pending().isEmpty());
    }

    void midnightTickWritesTheOldDayThenStartsTheNew()
    {
        TrackerRig rig(localTime(u"2026-12-05 23:59:57"_s));
        Tracker &t = rig.start();
        rig.tickAfter(1);
        rig.tickAfter(1); // 23:59:59, still pending
        QSignalSpy reloaded(&t, &Tracker::samplesChanged);
        // The third tick lands at 00:00:00.2. It writes the two old-day samples to 2026-12-05,
        // switches today(), and reloads samples() with only the new day's first sample.
        rig.tickAfter(1.2); // 00:00:00.2
        QCOMPARE(t.today(), u"2026-12-06"_s);
        QCOMPARE(rig.dayFile(u"2026-12-05"_s).count('\n'), 2);
        QCOMPARE(t.samples().size(), 1);
        QCOMPARE(Reports::day(t.samples()[0].at), u"2026-12-06"_s);
        for (int i = 0; i < 2; ++i)
            rig.tickAfter(1); // fifth tick flushes
        // The tick count is not reset at midnight: ticks three to five are the new day's three
        // lines, written on the fifth tick.
        QCOMPARE(rig.dayFile(u"2026-12-06"_s).count('\n'), 3);
    }

    void pausedTicksWriteNothingButKeepTheExchange()
    {
        TrackerRig rig(morning);
        CountingExchange exchange;
        Tracker &t = rig.start(false);
        t.setServerExchange(&exchange);
        for (int i = 0; i < 30; ++i)
            rig.tickAfter(1);
        // Paused ticks still start the server exchange, twice in 30 ticks, while recording
        // nothing.
        QCOMPARE(exchange.started, 2);
        QCOMPARE(t.currentState(), u"paused"_s);
        QVERIFY(t.samples().isEmpty());
        QVERIFY(rig.dayFile(u"2026-12-05"_s).isEmpty());
        exchange.paired = false;
        for (int i = 0; i < 15; ++i)
            rig.tickAfter(1);
        // Once unpaired, 15 more ticks start it no more.
        QCOMPARE(exchange.started, 2);
    }

    void restartLogsTheTimeTheProgramWasNotRunning()
    {
        TrackerRig rig(morning);
        recordThenStopForThreeMinutes(rig);
        Tracker &t = rig.start();
        // The five samples read back from disk, plus one gap for the 180 seconds without the
        // program.
        QCOMPARE(t.samples().size(), 6);
        QCOMPARE(t.samples().constLast().state, u"unobserved-gap"_s);
        QCOMPARE(t.samples().constLast().seconds, 180.0);
        rig.tickAfter(1);
        // The gap is not counted again: the next tick records just its one second.
        QCOMPARE(t.samples().constLast().seconds, 1.0);
    }

    // Starting takes the recorder a moment. The gap it writes for the time it
    // was not running ends where its first sample begins: no moment is
    // counted twice.
    void restartGapEndsWhereTheFirstSampleBegins()
    {
        TrackerRig rig(morning);
        recordThenStopForThreeMinutes(rig);
        BusyClock busy(rig.fake.clock);
        // A copy of the rig's platform whose clock is BusyClock, so every clock read during
        // construction moves time on.
        platform::Platform starting = rig.fake.with({.clock = &busy});
        // ownTimer is false, so the test calls tick() itself.
        Tracker t(starting, *rig.admin, {.ownTimer = false});
        rig.fake.clock.advance(1);
        t.tick();
        const WorkSample &gap = t.samples().at(t.samples().size() - 2);
        const WorkSample &first = t.samples().constLast();
        QCOMPARE(gap.state, u"unobserved-gap"_s);
        // The gap's time plus the first sample's length, rounded to milliseconds, must equal the
        // first sample's time. Any clock reads between them would otherwise open or overlap a
        // moment.
        QCOMPARE(gap.at.addMSecs(qRound64(first.seconds * 1000)), first.at);
    }

    void sleepAndLockNotices()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start();
        rig.tickAfter(1);
        Q_EMIT rig.fake.sessionMonitor.willSleep();
        // The sleep notice writes the buffered sample at once instead of waiting for the fifth
        // tick.
        QCOMPARE(rig.dayFile(u"2026-12-05"_s).count('\n'), 1); // written at once
        rig.tickAfter(1);
        QCOMPARE(t.currentState(), u"sleep"_s);
        rig.fake.clock.advance(3600);
        Q_EMIT rig.fake.sessionMonitor.didWake();
        rig.tickAfter(1);
        QCOMPARE(t.samples().constLast().state, u"active"_s);
        // After an hour asleep, the wake notice makes the next sample last one second, so the hour
        // is neither a gap nor a long sample.
        QCOMPARE(t.samples().constLast().seconds, 1.0);

        Q_EMIT rig.fake.sessionMonitor.screenLockChanged(true);
        rig.tickAfter(1);
        QCOMPARE(t.currentState(), u"locked"_s);
        Q_EMIT rig.fake.sessionMonitor.screenLockChanged(false);
        rig.tickAfter(1);
        QCOMPARE(t.currentState(), u"active"_s);
        Q_EMIT rig.fake.sessionMonitor.sessionResignedActive();
        rig.tickAfter(1);
        // A session that resigns as active counts as locked, like a locked screen.
        QCOMPARE(t.currentState(), u"locked"_s);
        rig.fake.clock.advance(600);
        Q_EMIT rig.fake.sessionMonitor.sessionBecameActive();
        rig.tickAfter(1);
        QCOMPARE(t.samples().constLast().state, u"active"_s);
        // After 600 seconds away, the session's return again gives a one-second active sample.
        QCOMPARE(t.samples().constLast().seconds, 1.0);
    }

    void permissionsRefreshEveryFifthTick()
    {
        TrackerRig rig(morning);
        rig.fake.windowContext.isTrusted = false;
        rig.fake.windowContext.grantOnRequest = true;
        Tracker &t = rig.start();
        t.requestAX();
        // The request is granted, but hasAX keeps the old answer until the fifth tick reads the
        // permission again.
        QVERIFY(!t.hasAX());
        for (int i = 0; i < 4; ++i)
            rig.tickAfter(1);
        QVERIFY(!t.hasAX());
        rig.tickAfter(1);
        QVERIFY(t.hasAX());
    }

    void previewTouchesNoFile()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start(true, {.preview = true});
        // Preview mode shows demo text for the state and app and reports consent as given.
        QCOMPARE(t.currentState(), u"DEMO - no recording"_s);
        QCOMPARE(t.currentApp(), u"Final Cut Pro (demo)"_s);
        QVERIFY(t.consent());
        // Preview mode never creates the log folder.
        QVERIFY(!QFileInfo::exists(rig.fake.paths.logFolder()));
    }
};

QTEST_GUILESS_MAIN(TestTracker)
#include "TestTracker.moc"
