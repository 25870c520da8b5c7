#include "reports/AppTotals.h"
#include "reports/Demo.h"
#include "reports/MarkdownReport.h"
#include "reports/Sessions.h"
#include "tests/support/SampleMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordsEndAtNow()
    {
        const QDateTime now = localTime(u"2026-12-05 17:00:00"_s).addMSecs(250);
        const SampleList day = Demo::samples(now);
        QList<qint64> secondsBeforeNow;
        for (const WorkSample &s : day)
            secondsBeforeNow << s.at.msecsTo(now) / 1000;
        QCOMPARE(secondsBeforeNow, (QList<qint64>{12000, 9000, 5400, 4800, 3000, 2400, 0}));
        QCOMPARE(day.constLast().at, now);
        for (const WorkSample &s : day) {
            QCOMPARE(s.bundle, u"demo"_s);
            QCOMPARE(s.title, s.app == u"Final Cut Pro"_s ? u"Highlights v3 (demo)"_s : u"Demo window"_s);
            QCOMPARE(s.assignedProject, u"Sample wedding / manually assigned"_s);
            QVERIFY(s.document.isEmpty() && !s.accessibility && !s.staffName && !s.appContext);
        }
    }

    void figuresOfThePreviewDay()
    {
        const SampleList day = Demo::samples(localTime(u"2026-12-05 17:00:00"_s));
        const QList<AppTotal> apps{{u"Final Cut Pro"_s, 15000, 3000, 18000},
                                   {u"Lightroom"_s, 3600, 600, 4200},
                                   {u"Finder"_s, 1800, 600, 2400}};
        QCOMPARE(Reports::appTotals(day), apps);
        QCOMPARE(Reports::sessions(day).size(), 7);
        const QString report = Reports::markdown(day, u"Mac"_s);
        QVERIFY(report.contains(u"\nRecorded: 7h 30m 00s\nMouse movement samples: 1h 48m 00s\n"_s));
        QVERIFY(report.contains(u"## Recorded states\n\n- active: 5h 40m 00s\n- idle: 1h 10m 00s\n"
                                "- locked: 0h 40m 00s\n\n"_s));
    }
};

QTEST_GUILESS_MAIN(TestDemo)
#include "TestDemo.moc"
