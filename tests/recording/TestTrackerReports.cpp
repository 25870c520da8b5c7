#include "reports/AppTotals.h"
#include "reports/Sessions.h"
#include "tests/recording/TrackerRig.h"
#include "tests/support/SampleMaker.h"

#include <QDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime morning = localTime(u"2026-12-05 09:00:00"_s);

} // namespace

class TestTrackerReports : public QObject
{
    Q_OBJECT

private:
    static QString reportIn(TrackerRig &rig, const QString &day)
    {
        return rig.fake.paths.logFolder() + u'/' + day + u"-report.md"_s;
    }

private Q_SLOTS:
    void theDayReportFollowsTheRecorder()
    {
        TrackerRig rig(localTime(u"2026-12-05 23:58:30"_s));
        Tracker &t = rig.start();
        rig.setUpAdmin();
        for (int i = 0; i < 59; ++i)
            rig.tickAfter(1);
        QVERIFY(!QFile::exists(reportIn(rig, u"2026-12-05"_s)));
        rig.tickAfter(1); // the sixtieth
        QVERIFY(readFile(reportIn(rig, u"2026-12-05"_s)).contains("Device: Studio Test Machine\n"));
        QCOMPARE(posixMode(reportIn(rig, u"2026-12-05"_s)), 0600);

        for (int i = 0; i < 31; ++i)
            rig.tickAfter(1); // past midnight: the finished day's report is complete
        QVERIFY(readFile(reportIn(rig, u"2026-12-05"_s)).contains("Recorded: 0h 01m 29s\n"));
        t.toggle(); // switching off writes the new day's report at once
        QVERIFY(readFile(reportIn(rig, u"2026-12-06"_s)).contains("Recorded: 0h 00m 02s\n"));
    }

    void figuresFollowTheDayThroughRollover()
    {
        TrackerRig rig(localTime(u"2026-12-05 23:59:50"_s));
        Tracker &t = rig.start();
        for (int i = 0; i < 20; ++i) {
            rig.front(i % 3 ? u"com.apple.Safari"_s : u"com.apple.FinalCutApp"_s, i % 3 ? u"Safari"_s : u"Final Cut Pro"_s);
            rig.fake.sessionMonitor.locked = i % 7 == 0;
            rig.tickAfter(1);
            QCOMPARE(t.figures().appTotals().size(), Reports::appTotals(t.samples()).size());
            QCOMPARE(t.figures().sessions().size(), Reports::sessions(t.samples()).size());
        }
        QCOMPARE(t.samples().size(), 11); // only the new day: 00:00:00 to 00:00:10
    }

    void exportWritesBothTextsAndTheFolderLog()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start();
        rig.tickAfter(1);
        const QString chosen = rig.home.file(u"exports/report.txt"_s);
        QDir().mkpath(rig.home.file(u"exports"_s));
        rig.fake.panels.nextSaveFile = chosen;
        t.exportReport(); // locked and not paired: nothing at all
        QVERIFY(rig.fake.panels.suggestedName.isEmpty());

        rig.setUpAdmin();
        writeFile(rig.fake.paths.logFolder() + u"/2026-12-05-file-events.jsonl"_s, "{\"event\":\"created\"}\n");
        t.exportReport();
        QCOMPARE(rig.fake.panels.suggestedName, u"Studio-2026-12-05.md"_s);
        QVERIFY(readFile(chosen).startsWith("# Corvane Studio\n\nDevice: Studio Test Machine\n"));
        QVERIFY(readFile(rig.home.file(u"exports/report.csv"_s)).startsWith("time,seconds,app,"));
        QCOMPARE(readFile(rig.home.file(u"exports/report.file-events.jsonl"_s)), QByteArray("{\"event\":\"created\"}\n"));
        QCOMPARE(rig.fake.panels.revealed, QStringList{chosen});
        QCOMPARE(rig.dayFile(u"2026-12-05"_s).count('\n'), 1); // flushed before reading

        // A second export leaves the earlier folder-log copy alone.
        writeFile(rig.fake.paths.logFolder() + u"/2026-12-05-file-events.jsonl"_s, "changed\n");
        rig.fake.panels.nextSaveFile = chosen;
        t.exportReport();
        QCOMPARE(readFile(rig.home.file(u"exports/report.file-events.jsonl"_s)), QByteArray("{\"event\":\"created\"}\n"));
    }

    void exportRefusalsAndFailures()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start();
        rig.setUpAdmin();
        t.exportReport();
        QCOMPARE(t.error(), u"No samples yet. Enable recording and grant permissions first."_s);

        rig.tickAfter(1);
        t.exportReport(); // cancelled
        QVERIFY(rig.fake.panels.revealed.isEmpty());

        rig.fake.panels.nextSaveFile = rig.home.file(u"missing-folder/report.md"_s);
        t.exportReport();
        QVERIFY2(t.error().startsWith(u"Export failed: "_s), qPrintable(t.error()));
        QVERIFY(rig.fake.panels.revealed.isEmpty());
    }

    void previewShowsTheDemoDayAndExportsNoFolderLog()
    {
        TrackerRig rig(morning);
        Tracker &t = rig.start(true, {.preview = true});
        QCOMPARE(t.samples().size(), 7);
        QCOMPARE(t.figures().sessions().size(), 7);
        rig.admin->unlock(AdminAccount::demoEmail.toString(), AdminAccount::demoPassword.toString());
        QVERIFY(rig.admin->isUnlocked());
        QDir().mkpath(rig.home.file(u"out"_s));
        rig.fake.panels.nextSaveFile = rig.home.file(u"out/demo.md"_s);
        t.exportReport();
        QVERIFY(readFile(rig.home.file(u"out/demo.md"_s)).contains("Recorded: 7h 30m 00s\n"));
        QVERIFY(!QFile::exists(rig.home.file(u"out/demo.file-events.jsonl"_s)));
        QVERIFY(!QFile::exists(rig.fake.paths.logFolder()));
    }
};

QTEST_GUILESS_MAIN(TestTrackerReports)
#include "TestTrackerReports.moc"
