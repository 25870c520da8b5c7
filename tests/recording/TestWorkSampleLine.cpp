#include "recording/WorkSampleLine.h"
#include "tests/support/SampleMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestWorkSampleLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesFieldsInOrderWithEscapedSolidus()
    {
        WorkSample s = foregroundSample(QDateTime::fromMSecsSinceEpoch(1796456671'400, Qt::UTC));
        s.seconds = 0.1;
        s.title = u"Quote \" and\nbreak"_s;
        QByteArray line;
        WorkSampleLine::append(line, s);
        QCOMPARE(line,
                 "{\"at\":\"2026-12-05T07:44:31Z\",\"seconds\":0.1,\"app\":\"Final Cut Pro\",\"bundle\":\"com.apple.FinalCutApp\","
                 "\"title\":\"Quote \\\" and\\nbreak\",\"document\":\"file:\\/\\/\\/Users\\/a\\/Movies\\/Wedding.fcpbundle\","
                 "\"assignedProject\":\"Wedding\",\"state\":\"active\",\"mouseSeconds\":1,\"accessibility\":true,\"staffName\":\"Alice\"}"
                 "\n");
    }

    void optionalKeysOnlyWhenPresent_data()
    {
        QTest::addColumn<std::optional<QString>>("staff");
        QTest::addColumn<QByteArray>("expectedTail");
        QTest::newRow("absent") << std::optional<QString>() << QByteArray("\"accessibility\":false}");
        QTest::newRow("empty") << std::optional<QString>(QString()) << QByteArray("\"accessibility\":false,\"staffName\":\"\"}");
    }
    void optionalKeysOnlyWhenPresent()
    {
        QFETCH(std::optional<QString>, staff);
        QFETCH(QByteArray, expectedTail);
        WorkSample gap;
        gap.at = QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
        gap.seconds = 7;
        gap.state = u"unobserved-gap"_s;
        gap.staffName = staff;
        QByteArray line;
        WorkSampleLine::append(line, gap);
        QVERIFY2(line.endsWith(QByteArray(expectedTail + '\n')), line.constData());
        QVERIFY(!line.contains("appContext"));
    }

    void roundTripKeepsEverythingButTheFraction()
    {
        const double awkward[] = {0.1 + 0.2, 1e-7, 86400.0, 5.000000000000001};
        WorkSampleLine::Reader reader;
        for (double seconds : awkward) {
            WorkSample s = foregroundSample(QDateTime::fromMSecsSinceEpoch(1796456671'999, Qt::UTC));
            s.seconds = seconds;
            s.mouseSeconds = seconds;
            s.appContext = u"Open FCP library (inferred from process files; active project unverified): /a/b.fcpbundle"_s;
            s.title = u"Ünïcödé — 日本語 \u0001"_s;
            QByteArray line;
            WorkSampleLine::append(line, s);
            line.chop(1);
            const std::optional<WorkSample> back = reader.decode(line.toStdString());
            QVERIFY(back);
            s.at = QDateTime::fromSecsSinceEpoch(1796456671, Qt::UTC);
            QCOMPARE(*back, s);
        }
    }

    void unreadableLinesAreRejected_data()
    {
        QTest::addColumn<QByteArray>("line");
        const QByteArray good = "\"seconds\":1,\"app\":\"A\",\"bundle\":\"b\",\"title\":\"\",\"document\":\"\",\"assignedProject\":\"\",\"state\":\"active\",\"mouseSeconds\":0,\"accessibility\":false";
        QTest::newRow("fractional seconds") << QByteArray("{\"at\":\"2026-12-05T07:44:31.5Z\"," + good + "}");
        QTest::newRow("offset instead of Z") << QByteArray("{\"at\":\"2026-12-05T07:44:31+00:00\"," + good + "}");
        QTest::newRow("impossible date") << QByteArray("{\"at\":\"2026-02-30T07:44:31Z\"," + good + "}");
        QTest::newRow("missing key") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + good.mid(good.indexOf(',') + 1) + "}");
        QTest::newRow("null string") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + QByteArray(good).replace("\"app\":\"A\"", "\"app\":null") + "}");
        QTest::newRow("number as string") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + QByteArray(good).replace("\"seconds\":1", "\"seconds\":\"1\"") + "}");
        QTest::newRow("bool as number") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + QByteArray(good).replace("false", "0") + "}");
        QTest::newRow("optional of wrong type") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + good + ",\"staffName\":3}");
        QTest::newRow("torn") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + good.left(40));
        QTest::newRow("trailing garbage") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + good + "}x");
        QTest::newRow("array") << QByteArray("[1,2]");
        QTest::newRow("invalid utf-8") << QByteArray("{\"at\":\"2026-12-05T07:44:31Z\"," + QByteArray(good).replace("\"A\"", "\"\xff\"") + "}");
    }
    void unreadableLinesAreRejected()
    {
        QFETCH(QByteArray, line);
        WorkSampleLine::Reader reader;
        QVERIFY(!reader.decode(line.toStdString()));
    }

    void unknownKeysAndIntegerFormsAreAccepted()
    {
        const QByteArray line = "{\"future\":{\"x\":[1,2]},\"at\":\"2026-12-05T07:44:31Z\",\"seconds\":1e0,\"app\":\"A\",\"bundle\":\"b\","
                                "\"title\":\"\",\"document\":\"\",\"assignedProject\":\"\",\"state\":\"idle\",\"mouseSeconds\":0,\"accessibility\":false}";
        WorkSampleLine::Reader reader;
        const std::optional<WorkSample> s = reader.decode(line.toStdString());
        QVERIFY(s);
        QCOMPARE(s->seconds, 1.0);
        QCOMPARE(s->state, u"idle"_s);
        QVERIFY(!s->staffName);
    }

    void decodeAllSkipsBadLinesAndKeepsOrder()
    {
        QByteArray bytes;
        for (int i = 0; i < 3; ++i)
            WorkSampleLine::append(bytes, foregroundSample(QDateTime::fromSecsSinceEpoch(1796456671 + i, Qt::UTC)));
        bytes.insert(bytes.indexOf('\n') + 1, "\n\nnot json\n");
        bytes.append("{\"at\":\"2026-12-05T07:4"); // torn tail
        WorkSampleLine::Reader reader;
        const SampleList samples = reader.decodeAll(bytes.toStdString());
        QCOMPARE(samples.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(samples[i].at.toSecsSinceEpoch(), 1796456671 + i);
    }
};

QTEST_GUILESS_MAIN(TestWorkSampleLine)
#include "TestWorkSampleLine.moc"
