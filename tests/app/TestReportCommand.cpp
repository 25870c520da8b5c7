#include "app/ReportCommand.h"
#include "recording/WorkSampleLine.h"
#include "tests/support/HandMadeDay.h"
#include "tests/support/ScratchHome.h"

#include <QBuffer>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QByteArray golden(const QString &name)
{
    return readFile(QStringLiteral(QUILLMERE_GOLDEN_DIR "/") + name);
}

struct Outcome
{
    int status;
    QByteArray out;
    QByteArray err;
};

Outcome report(const QStringList &arguments)
{
    QBuffer out;
    QBuffer err;
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    const int status = ReportCommand::run(arguments, u"Studio Mac"_s, out, err);
    return {status, out.data(), err.data()};
}

} // namespace

class TestReportCommand : public QObject
{
    Q_OBJECT

private:
    ScratchHome home;
    QString dayLog;

private Q_SLOTS:
    void initTestCase()
    {
        // A copied day log: the hand-made day, plus what a reader must step
        // over: a blank line, a foreign record, a time with a fraction and a
        // line torn off at the end.
        QByteArray bytes;
        const SampleList day = handMadeDay();
        for (qsizetype i = 0; i < day.size(); ++i) {
            WorkSampleLine::append(bytes, day[i]);
            if (i == 2)
                bytes += "\n{\"kind\":\"folder-change\"}\n";
            if (i == 5)
                bytes += "{\"at\":\"2026-12-05T08:22:00.5Z\",\"seconds\":1,\"app\":\"X\"}\n";
        }
        bytes += "{\"at\":\"2026-12-05T12:00:00Z\",\"sec";
        dayLog = home.file(u"2026-12-05.jsonl"_s);
        writeFile(dayLog, bytes);
    }

    void printsTheReportOfADayLog_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("golden");
        QTest::newRow("markdown") << QStringList{u"--markdown"_s, dayLog, u"--device"_s, u"Edit Bay\n2"_s}
                                  << u"day.md"_s;
        QTest::newRow("device first") << QStringList{u"--device"_s, u"Edit Bay\n2"_s, u"--markdown"_s, dayLog}
                                      << u"day.md"_s;
        QTest::newRow("csv") << QStringList{u"--csv"_s, dayLog} << u"day.csv"_s;
    }
    void printsTheReportOfADayLog()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, golden);
        const Outcome outcome = report(arguments);
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.out, ::golden(golden));
        QCOMPARE(outcome.err, QByteArray());
    }

    void deviceDefaultsToTheHostsName()
    {
        const Outcome outcome = report({u"--markdown"_s, dayLog});
        QVERIFY(outcome.out.contains("\nDevice: Studio Mac\n"));
    }

    void refusesWhatItCannotReport_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("error");
        const QString usage = u"usage: quillmere report --markdown|--csv FILE.jsonl [--device NAME]"_s;
        QTest::newRow("nothing") << QStringList{} << 2 << usage;
        QTest::newRow("no file") << QStringList{u"--markdown"_s} << 2 << usage;
        QTest::newRow("only a device") << QStringList{u"--device"_s, u"Mac"_s} << 2 << usage;
        QTest::newRow("two formats") << QStringList{u"--markdown"_s, dayLog, u"--csv"_s, dayLog} << 2 << usage;
        QTest::newRow("unknown option") << QStringList{u"--pdf"_s, dayLog} << 2 << usage;
        QTest::newRow("stray word") << QStringList{u"--csv"_s, dayLog, u"extra"_s} << 2 << usage;
        const QString missing = home.file(u"2026-12-04.jsonl"_s);
        QTest::newRow("missing file") << QStringList{u"--csv"_s, missing} << 1
                                      << u"quillmere report: cannot read "_s + missing + u": No such file or directory"_s;
        QTest::newRow("a folder") << QStringList{u"--markdown"_s, home.path()} << 1
                                  << u"quillmere report: cannot read "_s + home.path() + u": file to open is a directory"_s;
        const QString notALog = home.file(u"notes.txt"_s);
        writeFile(notALog, "time,seconds\n1,2\n");
        QTest::newRow("not a day log") << QStringList{u"--markdown"_s, notALog} << 1
                                       << u"quillmere report: "_s + notALog + u" holds no readable samples"_s;
        const QString empty = home.file(u"empty.jsonl"_s);
        writeFile(empty, "");
        QTest::newRow("empty file") << QStringList{u"--csv"_s, empty} << 1
                                    << u"quillmere report: "_s + empty + u" holds no readable samples"_s;
    }
    void refusesWhatItCannotReport()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, error);
        const Outcome outcome = report(arguments);
        QCOMPARE(outcome.status, status);
        QCOMPARE(outcome.out, QByteArray());
        QCOMPARE(QString::fromUtf8(outcome.err), error + u'\n');
    }

    void theExecutableRunsIt()
    {
        QProcess quillmere;
        quillmere.start(QStringLiteral(QUILLMERE_BINARY), {u"report"_s, u"--csv"_s, dayLog});
        QVERIFY(quillmere.waitForFinished());
        QCOMPARE(quillmere.exitStatus(), QProcess::NormalExit);
        QCOMPARE(quillmere.exitCode(), 0);
        QCOMPARE(quillmere.readAllStandardOutput(), golden(u"day.csv"_s));
    }

    void anUndeliveredReportFails()
    {
        QProcess quillmere;
        quillmere.setStandardOutputFile(u"/dev/full"_s);
        quillmere.start(QStringLiteral(QUILLMERE_BINARY), {u"report"_s, u"--markdown"_s, dayLog});
        QVERIFY(quillmere.waitForFinished());
        QCOMPARE(quillmere.exitCode(), 1);
        QVERIFY(quillmere.readAllStandardError().startsWith("quillmere report: cannot write the report: "));
    }
};

QTEST_GUILESS_MAIN(TestReportCommand)
#include "TestReportCommand.moc"
