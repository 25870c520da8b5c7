/*
 * Tests the rules around Tracker's settings and switching. Admin-only operations need an unlocked
 * admin, and recording needs consent. Switching off writes what is buffered, and labels apply to
 * new samples and survive a restart. The admin and staff setup paths are covered, as is the remote
 * recording switch. Each test builds its own TrackerRig at a fixed morning with fake platform
 * parts, drives the tracker, and then checks the rig's fake settings store, day files and fake
 * services.
 */
#include "tests/recording/TrackerRig.h"
#include "tests/support/SampleMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A fixed local time, so the day file is always 2026-12-05.
const QDateTime morning = localTime(u"2026-12-05 09:00:00"_s);

} // namespace

class TestRecorderSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adminOperationsNeedAnUnlockedAdmin()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start(false);
        t.toggle();
        t.setProject(u"Wedding"_s);
        t.saveSettings();
        t.finishSetup();
        // Without an admin, toggle, setProject, saveSettings and finishSetup change nothing:
        // recording stays off and no project is stored.
        QVERIFY(!t.running());
        QVERIFY(!rig.fake.settings.contains(u"project"_s));
        rig.setUpAdmin();
        rig.admin->lock();
        t.toggle();
        // An admin that exists but is locked still blocks toggle.
        QVERIFY(!t.running());
    }

    void toggleNeedsConsent()
    {
        TrackerRig rig(morning);
        rig.launch();
        rig.setUpAdmin();
        rig.tracker->toggle();
        // With an unlocked admin but no consent, toggle leaves recording off and shows the notice
        // message instead.
        QCOMPARE(rig.tracker->error(), u"Confirm the monitoring notice before starting."_s);
        QVERIFY(!rig.tracker->running());
    }

    void switchingOffWritesPendingSamplesAtOnce()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start();
        rig.setUpAdmin();
        rig.tickAfter(1);
        rig.tickAfter(1);
        t.toggle();
        QVERIFY(!t.running());
        // The two samples would otherwise wait for the fifth tick; switching off writes both lines
        // at once.
        QCOMPARE(rig.dayFile(u"2026-12-05"_s).count('\n'), 2);
        QCOMPARE(rig.fake.settings.value(u"running"_s).toBool(), false);
        // Switching off stores running as false but keeps consent.
        QCOMPARE(rig.fake.settings.value(u"consent"_s).toBool(), true);
    }

    void resumingAfterAnHourLogsNoGap()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start(false);
        rig.setUpAdmin();
        // Six paused ticks, 600 seconds apart, cover an hour and add no samples.
        for (int i = 0; i < 3600; i += 600)
            rig.tickAfter(600); // paused ticks, far apart
        t.toggle();
        rig.tickAfter(1);
        QCOMPARE(t.samples().size(), 1);
        QCOMPARE(t.samples()[0].seconds, 1.0);
        // The first sample after switching on lasts only the one second since the previous tick,
        // so the paused hour is not logged as a gap.
        QCOMPARE(t.samples()[0].state, u"active"_s);
    }

    void savedLabelsApplyToNewSamplesOnlyAndSurviveARestart()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start();
        rig.setUpAdmin();
        t.setProject(u"Morning shoot"_s);
        rig.tickAfter(1);
        // 200 characters with spaces on both sides; after the restart the name reads as 120
        // characters, trimmed and then cut.
        const QString staff = u"  "_s + QString(200, u'j') + u"  "_s;
        t.setProject(u"Wedding"_s);
        t.setStaffName(staff);
        t.setIdleThreshold(300);
        t.setExcluded(u"com.example.Private"_s);
        t.saveSettings();
        rig.tickAfter(1);
        // The first sample was taken before the change to Wedding and keeps its label; saved
        // labels do not rewrite samples already taken.
        QCOMPARE(t.samples()[0].assignedProject, u"Morning shoot"_s);
        QCOMPARE(t.samples()[1].assignedProject, u"Wedding"_s);

        // A second start builds a new tracker from the same fake settings store, so these values
        // come back from storage.
        Tracker &again = rig.start();
        QCOMPARE(again.staffName(), QString(120, u'j'));
        QCOMPARE(again.project(), u"Wedding"_s);
        QCOMPARE(again.idleThreshold(), 300.0);
        QCOMPARE(again.excluded(), u"com.example.Private"_s);
    }

    void setupSwitchesRecordingOnForGood()
    {
        TrackerRig rig(morning);
        // Window access starts out untrusted, so finishing setup must ask for it, exactly once.
        rig.fake.windowContext.isTrusted = false;
        Tracker &t = rig.launch();
        rig.setUpAdmin();
        t.finishSetup();
        QVERIFY(t.consent() && t.running());
        // Setup stores running as true, enables launch at login and activates the watchdog
        // service.
        QCOMPARE(rig.fake.settings.value(u"running"_s).toBool(), true);
        QCOMPARE(t.loginStatus(), u"Enabled"_s);
        QCOMPARE(rig.fake.windowContext.requests, 1);
        QVERIFY(rig.fake.serviceManager.active);
    }

    void staffSetupNeedsPairingAndSurvivesALoginFailure()
    {
        TrackerRig rig(morning);
        CountingExchange server;
        server.paired = false;
        rig.launch();
        Tracker &t = *rig.tracker;
        t.setServerExchange(&server);
        t.finishStaffSetup();
        // A staff machine whose server exchange is not paired cannot finish setup; recording stays
        // off.
        QVERIFY(!t.running());

        server.paired = true;
        rig.fake.loginItems.failure = u"The operation couldn’t be completed."_s;
        t.finishStaffSetup();
        QVERIFY(t.running() && t.consent());
        // A failure to register launch at login does not stop setup: recording and consent are on,
        // and the failure is shown with a prefix.
        QCOMPARE(t.error(), u"Launch at login: The operation couldn’t be completed."_s);
        QCOMPARE(rig.fake.inputClock.requests, 1);
        QVERIFY(rig.fake.serviceManager.active); // the watchdog still goes in
    }

    void remoteSwitchOnAStaffMachine()
    {
        TrackerRig rig(morning);
        CountingExchange server;
        Tracker &t = rig.start();
        t.setServerExchange(&server);
        rig.tickAfter(1);
        // One tick is still buffered; switching on while already recording does not flush it.
        t.applyStaffRecording(true); // already recording: nothing written
        QVERIFY(rig.dayFile(u"2026-12-05"_s).isEmpty());
        t.applyStaffRecording(false);
        QVERIFY(!t.running());
        // Switching off remotely writes the buffered sample and stores running as false.
        QCOMPARE(rig.dayFile(u"2026-12-05"_s).count('\n'), 1);
        QCOMPARE(rig.fake.settings.value(u"running"_s).toBool(), false);

        server.paired = false;
        // With the exchange unpaired, the remote switch-on is ignored.
        t.applyStaffRecording(true);
        QVERIFY(!t.running());
    }

    void aMachineWithItsOwnAdminIgnoresTheRemoteSwitch()
    {
        TrackerRig rig(morning);
        CountingExchange server;
        Tracker &t = rig.start();
        rig.setUpAdmin();
        rig.admin->lock(); // configured, even while locked
        t.setServerExchange(&server);
        // A configured admin, even a locked one, makes the remote switch-off have no effect.
        t.applyStaffRecording(false);
        QVERIFY(t.running());
    }
};

QTEST_GUILESS_MAIN(TestRecorderSettings)
#include "TestRecorderSettings.moc"
