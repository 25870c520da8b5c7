/*
 * Drives the staff dashboard through a paired, set-up test rig and checks what it shows as the
 * recorder changes. Each test gets a fresh rig and a shown dashboard built on the rig's tracker
 * and server. Samples fed to the tracker, permission flags on the rig's fakes and button clicks
 * are then read back through labels and buttons found by object name. The helpers read label text,
 * visibility and the visible app rows, so the assertions see only what a user would see.
 */
#include "tests/support/SampleMaker.h"
#include "tests/ui/ScreenRig.h"
#include "ui/MetricTile.h"
#include "ui/StaffDashboard.h"
#include "ui/SymbolLabel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStaffDashboard : public QObject
{
    Q_OBJECT

private:
    // Owns the tracker and server the dashboard is built from; it is replaced for each test in
    // init().
    std::unique_ptr<ScreenRig> rig;
    std::unique_ptr<StaffDashboard> dashboard;

    // Both helpers take the first child with that object name. shown() relies on isVisible(),
    // which stays false until the dashboard window itself is shown.
    QString text(const QString &name) const { return dashboard->findChild<QLabel *>(name)->text(); }
    bool shown(const QString &name) const { return dashboard->findChild<QWidget *>(name)->isVisible(); }

    // The app rows on screen, as "name = duration".
    QStringList rows() const
    {
        QStringList shownRows;
        // Names and durations are paired by index, so both lists must come back in the same order;
        // rows whose name label is hidden are skipped.
        const QList<QLabel *> names = dashboard->findChildren<QLabel *>(u"staffAppName"_s);
        const QList<QLabel *> times = dashboard->findChildren<QLabel *>(u"staffAppObserved"_s);
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i]->isVisible())
                shownRows.append(names[i]->text() + u" = "_s + times[i]->text());
        }
        return shownRows;
    }

    // Each call stamps its sample one second after the previous one, counting through a static
    // that lives for the whole test run, so no two samples share a time. The seconds argument
    // overrides the sample's length.
    void append(const QString &app, const QString &state, int seconds)
    {
        static int offset = 0;
        WorkSample sample = foregroundSample(localTime(u"2026-12-05 08:00:00"_s).addSecs(++offset), app, state);
        sample.seconds = seconds;
        rig->tracker->append(sample);
    }

private Q_SLOTS:
    void init()
    {
        // Pairing and finishing staff setup before the dashboard is built makes it open in the
        // paired staff state the tests expect.
        rig = std::make_unique<ScreenRig>();
        rig->launch();
        rig->pairAsStaff();
        rig->tracker->finishStaffSetup();
        dashboard = std::make_unique<StaffDashboard>(*rig->tracker, *rig->server);
        // Shown at a fixed size so that the visibility checks mean something.
        dashboard->resize(880, 720);
        dashboard->show();
    }
    void cleanup()
    {
        // The dashboard goes first, while the tracker and server it was built on still exist.
        dashboard.reset();
        rig.reset();
    }

    void dayWithoutSamples()
    {
        QVERIFY(shown(u"staffNoApps"_s));
        QCOMPARE(text(u"staffNoApps"_s), u"No app activity recorded yet."_s);
        QCOMPARE(text(u"staffAppsUsed"_s), u"0"_s);
        QCOMPARE(text(u"staffTotalTime"_s), u"0h 00m 00s"_s);
        QCOMPARE(rows(), QStringList());
    }

    void appsOfTheDayFollowEachSample()
    {
        append(u"Final Cut Pro"_s, u"active"_s, 3000);
        append(u"Safari"_s, u"idle"_s, 200);
        append(u"Locked"_s, u"locked"_s, 600); // not an app in front
        // Locked time counts for no app. 3000 s reads 0h 50m 00s and 200 s reads 0h 03m 20s. The
        // total is their 3200 s, 0h 53m 20s, and rows run longest first.
        QCOMPARE(rows(), QStringList({u"Final Cut Pro = 0h 50m 00s"_s, u"Safari = 0h 03m 20s"_s}));
        QCOMPARE(text(u"staffAppsUsed"_s), u"2"_s);
        QCOMPARE(text(u"staffTotalTime"_s), u"0h 53m 20s"_s);
        QVERIFY(!shown(u"staffNoApps"_s));

        // Safari overtakes, a third app arrives.
        append(u"Safari"_s, u"active-estimated"_s, 4000);
        append(u"Finder"_s, u"foreground-unverified"_s, 5);
        // The second app's two samples add up to 4200 s, 1h 10m 00s, which moves it to the top.
        // The total is 3000 + 4200 + 5 = 7205 s, 2h 00m 05s; estimated and unverified states still
        // count as app time.
        QCOMPARE(rows(), QStringList({u"Safari = 1h 10m 00s"_s, u"Final Cut Pro = 0h 50m 00s"_s,
                                      u"Finder = 0h 00m 05s"_s}));
        QCOMPARE(text(u"staffAppsUsed"_s), u"3"_s);
        QCOMPARE(text(u"staffTotalTime"_s), u"2h 00m 05s"_s);
    }

    void headerAndServerFollowTheirObjects()
    {
        QCOMPARE(text(u"staffAccount"_s), u"My Mac \u00b7 jo@studio.test"_s);
        QCOMPARE(text(u"staffServerState"_s), u"Paired"_s);
        QCOMPARE(text(u"staffConnectionStatus"_s), u"This Mac is paired. Activity will sync when online."_s);
        auto *recording = dashboard->findChild<SymbolLabel *>(u"staffRecording"_s);
        QCOMPARE(recording->text(), u"Recording"_s);
        QCOMPARE(recording->tone(), Tone::Green);

        // Changing the tracker's recording flag relabels the same SymbolLabel in place, so the
        // dashboard follows the tracker without being rebuilt.
        rig->tracker->applyStaffRecording(false);
        QCOMPARE(recording->text(), u"Paused"_s);
        QCOMPARE(recording->tone(), Tone::Orange);
    }

    void unpairedMachineReadsOffline()
    {
        // Released before the rig is replaced, for the same reason as in cleanup(); the new rig is
        // launched but never paired.
        dashboard.reset();
        rig = std::make_unique<ScreenRig>();
        rig->launch();
        dashboard = std::make_unique<StaffDashboard>(*rig->tracker, *rig->server);
        QCOMPARE(text(u"staffServerState"_s), u"Offline"_s);
    }

    // A permission button shows only while its permission is missing.
    void permissionsAndTheirButtons_data()
    {
        QTest::addColumn<bool>("accessibility");
        QTest::addColumn<bool>("input");
        QTest::newRow("both granted") << true << true;
        QTest::newRow("window details needed") << false << true;
        QTest::newRow("input timing needed") << true << false;
        QTest::newRow("both needed") << false << false;
    }

    void permissionsAndTheirButtons()
    {
        QFETCH(bool, accessibility);
        QFETCH(bool, input);
        rig->fake.windowContext.isTrusted = accessibility;
        rig->fake.inputClock.allowed = input;
        // Makes the tracker re-read the fake permission flags so that the dashboard updates.
        rig->tracker->permissions();

        QCOMPARE(text(u"staffWindowDetails"_s), accessibility ? u"Allowed"_s : u"Needed"_s);
        QCOMPARE(text(u"staffInputTiming"_s), input ? u"Allowed"_s : u"Needed"_s);
        QCOMPARE(shown(u"staffAllowAccessibility"_s), !accessibility);
        QCOMPARE(shown(u"staffAllowInput"_s), !input);
        // Export is offered whatever the permissions are.
        QVERIFY(shown(u"staffExport"_s));
    }

    void buttonsActOnTheRecorder()
    {
        rig->fake.inputClock.allowed = false;
        // The fake grants input access when asked, so the button's click is what turns the label
        // to Allowed and hides the button.
        rig->fake.inputClock.grantOnRequest = true;
        rig->tracker->permissions();
        QTest::mouseClick(dashboard->findChild<QPushButton *>(u"staffAllowInput"_s), Qt::LeftButton);
        QCOMPARE(text(u"staffInputTiming"_s), u"Allowed"_s);
        QVERIFY(!shown(u"staffAllowInput"_s));

        append(u"Final Cut Pro"_s, u"active"_s, 60);
        const QString exported = rig->home.file(u"Jo.md"_s);
        // Answers the save panel with this path; after the export, the fake records which files it
        // was asked to reveal.
        rig->fake.panels.nextSaveFile = exported;
        QTest::mouseClick(dashboard->findChild<QPushButton *>(u"staffExport"_s), Qt::LeftButton);
        QCOMPARE(rig->fake.panels.revealed, QStringList{exported});
        QVERIFY(readFile(exported).contains("Final Cut Pro"));
    }
};

QTEST_MAIN(TestStaffDashboard)
#include "TestStaffDashboard.moc"
