#include "reports/Reports.h"
#include "tests/support/SampleMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestReportsFormat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void duration_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << u"0h 00m 00s"_s;
        QTest::newRow("fraction truncated") << 59.99 << u"0h 00m 59s"_s;
        QTest::newRow("hours minutes seconds") << 3725.9 << u"1h 02m 05s"_s;
        QTest::newRow("past a day") << 90061.0 << u"25h 01m 01s"_s;
        QTest::newRow("negative") << -3.0 << u"0h 00m 00s"_s;
    }
    void duration()
    {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(Reports::duration(seconds), text);
    }

    void dayFollowsTheLocalCalendar()
    {
        // 23:30 UTC is already the next day in Berlin.
        QCOMPARE(Reports::day(QDateTime(QDate(2026, 12, 5), QTime(23, 30), Qt::UTC)), u"2026-12-06"_s);
        QCOMPARE(Reports::day(localTime(u"2026-12-06 00:00:00"_s).addMSecs(-1)), u"2026-12-05"_s);
    }
};

QTEST_GUILESS_MAIN(TestReportsFormat)
#include "TestReportsFormat.moc"
