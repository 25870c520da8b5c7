#include "reports/CsvReport.h"
#include "reports/MarkdownReport.h"
#include "reports/ReportFile.h"
#include "tests/support/HandMadeDay.h"
#include "tests/support/SampleMaker.h"
#include "tests/support/ScratchHome.h"

#include <QFile>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QString golden(const QString &name)
{
    return QString::fromUtf8(readFile(QStringLiteral(QUILLMERE_GOLDEN_DIR "/") + name));
}

WorkSample away(const QString &time, const QString &app, const QString &state)
{
    WorkSample s;
    s.at = localTime(u"2026-12-05 "_s + time);
    s.seconds = 60;
    s.app = app;
    s.state = state;
    return s;
}

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markdownOfADay()
    {
        QCOMPARE(Reports::markdown(handMadeDay(), u"Edit Bay\n2"_s), golden(u"day.md"_s));
    }

    void csvOfADay()
    {
        QCOMPARE(Reports::csv(handMadeDay()), golden(u"day.csv"_s));
    }

    void markdownWithoutForegroundTime()
    {
        const QString text = Reports::markdown({away(u"09:00:00"_s, u"Sleep"_s, SampleState::sleep),
                                                away(u"09:01:00"_s, u"Locked"_s, SampleState::locked)},
                                               u"Mac"_s);
        QVERIFY(text.contains(u"## Recorded states\n\n- locked: 0h 01m 00s\n- sleep: 0h 01m 00s\n\n"
                              "## Staff labels (local Mac only)\n\n\n## App / project activity\n\n\n## Interpretation\n\n"_s));
    }

    void markdownGroups_data()
    {
        QTest::addColumn<WorkSample>("next");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("staff");
        const WorkSample first = foregroundSample(localTime(u"2026-12-05 09:00:00"_s));
        const auto changed = [&](auto change) {
            WorkSample s = first;
            s.at = s.at.addSecs(1);
            change(s);
            return s;
        };
        const QString key = u"Final Cut Pro | Staff: Alice | Assigned project: Wedding | Open app context: unavailable | "
                            "Document: file:///Users/a/Movies/Wedding.fcpbundle | Window: Highlights v3"_s;
        const auto with = [&](const QString &from, const QString &to) { return QString(key).replace(from, to); };
        const QStringList alice{u"Alice: 0h 00m 02s"_s};
        QTest::newRow("same") << changed([](WorkSample &) {}) << QStringList{key} << alice;
        QTest::newRow("same once filtered") << changed([](WorkSample &s) { s.title += u"  "_s; })
                                            << QStringList{key} << alice;
        QTest::newRow("staff label dropped")
            << changed([](WorkSample &s) { s.staffName.reset(); }) << QStringList{key, with(u"Alice"_s, u"unassigned"_s)}
            << QStringList{u"Alice: 0h 00m 01s"_s, u"Unassigned: 0h 00m 01s"_s};
        QTest::newRow("other app") << changed([](WorkSample &s) { s.app = u"Motion"_s; })
                                   << QStringList{key, with(u"Final Cut Pro"_s, u"Motion"_s)} << alice;
        QTest::newRow("other project") << changed([](WorkSample &s) { s.assignedProject = u"Shoot"_s; })
                                       << QStringList{key, with(u"project: Wedding"_s, u"project: Shoot"_s)} << alice;
        QTest::newRow("app context") << changed([](WorkSample &s) { s.appContext = u"Lib"_s; })
                                     << QStringList{key, with(u"context: unavailable"_s, u"context: Lib"_s)} << alice;
        QTest::newRow("other document") << changed([](WorkSample &s) { s.document = u"b.fcpbundle"_s; })
                                        << QStringList{key, with(u"file:///Users/a/Movies/Wedding"_s, u"b"_s)} << alice;
        QTest::newRow("other title") << changed([](WorkSample &s) { s.title = u"Color"_s; })
                                     << QStringList{key, with(u"Highlights v3"_s, u"Color"_s)} << alice;
    }
    void markdownGroups()
    {
        // Each group and staff line of two consecutive one-second samples.
        QFETCH(WorkSample, next);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, staff);
        const WorkSample first = foregroundSample(localTime(u"2026-12-05 09:00:00"_s));
        const QStringList lines = Reports::markdown({first, next}, u"Mac"_s).split(u'\n');
        QStringList groupLines;
        QStringList staffLines;
        for (const QString &line : lines) {
            if (line.startsWith(u"- "_s) && line.contains(u" | "_s))
                groupLines << line.mid(2);
            else if (line.endsWith(u" foreground observed"_s))
                staffLines << line.mid(2).chopped(20);
        }
        QCOMPARE(groupLines, groups);
        QCOMPARE(staffLines, staff);
    }

    void markdownKeepsRecordedTextsOnTheirLines()
    {
        // Titles, labels and states (from a copied log) that carry line breaks
        // must not add lines that read as headings or figures of the report.
        WorkSample s = foregroundSample(localTime(u"2026-12-05 09:00:00"_s));
        s.title = u"Cut\r## Recorded states\r\n- active: 99h 00m 00s"_s;
        s.document.clear();
        s.staffName = u"Alice\nBob"_s;
        const QString text = Reports::markdown(
            {s, away(u"09:01:00"_s, u"Locked"_s, u"locked\n- active: 9h"_s)}, u"Bay\r1"_s);
        QVERIFY(!text.contains(u'\r'));
        const QStringList lines = text.split(u'\n');
        const auto headings = std::count_if(lines.begin(), lines.end(),
                                            [](const QString &line) { return line.startsWith(u"## "_s); });
        QCOMPARE(headings, 4);
        QVERIFY(lines.contains(u"Device: Bay 1"_s));
        QVERIFY(lines.contains(u"- Alice Bob: 0h 00m 01s foreground observed"_s));
        QVERIFY(lines.contains(u"- locked - active: 9h: 0h 01m 00s"_s));
        QCOMPARE(lines.filter(u"Window: Cut ## Recorded states  - active: 99h 00m 00s"_s).size(), 1);
    }

    void csvCell_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("cell");
        QTest::newRow("empty") << QString() << u"\"\""_s;
        QTest::newRow("plain") << u"Finder"_s << u"\"Finder\""_s;
        QTest::newRow("comma") << u"a,b"_s << u"\"a,b\""_s;
        QTest::newRow("quotes doubled") << u"say \"hi\""_s << u"\"say \"\"hi\"\"\""_s;
        QTest::newRow("line breaks") << u"a\r\nb\nc"_s << u"\"a  b c\""_s;
        QTest::newRow("formula") << u"=SUM(A1)"_s << u"\"'=SUM(A1)\""_s;
        QTest::newRow("plus") << u"+49 30"_s << u"\"'+49 30\""_s;
        QTest::newRow("negative number") << u"-2.5"_s << u"\"'-2.5\""_s;
        QTest::newRow("at sign") << u"@cmd"_s << u"\"'@cmd\""_s;
        QTest::newRow("tab") << u"\tx"_s << u"\"'\tx\""_s;
        QTest::newRow("guard then quotes") << u"=\"x\""_s << u"\"'=\"\"x\"\"\""_s;
        // The line break is gone before the guard looks at the first character.
        QTest::newRow("line feed first") << u"\n=1"_s << u"\" =1\""_s;
    }
    void csvCell()
    {
        QFETCH(QString, value);
        QFETCH(QString, cell);
        QCOMPARE(Reports::csvCell(value), cell);
    }

    void csvNumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("one") << 1.0 << u"1.0"_s;
        QTest::newRow("zero") << 0.0 << u"0.0"_s;
        QTest::newRow("half") << 0.5 << u"0.5"_s;
        QTest::newRow("a day") << 86400.0 << u"86400.0"_s;
        QTest::newRow("no exponent for large") << 1e16 << u"10000000000000000.0"_s;
        QTest::newRow("no exponent for small") << 1e-7 << u"0.0000001"_s;
        QTest::newRow("round trip") << 0.1 + 0.2 << u"0.30000000000000004"_s;
        QTest::newRow("negative") << -3.0 << u"-3.0"_s;
    }
    void csvNumber()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(Reports::csvNumber(value), text);
    }

    void csvOfAnEmptyDayIsItsHeader()
    {
        QCOMPARE(Reports::csv({}), golden(u"day.csv"_s).section(u'\n', 0, 0) + u'\n');
    }

    void reportFileReplacesWholeAndPrivate()
    {
        ScratchHome home;
        const QString path = home.file(u"2026-12-05-report.md"_s);
        writeFile(path, "an older, longer version of the report");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        QCOMPARE(ReportFile::save(path, u"Ünïcode\n"_s), std::nullopt);
        QCOMPARE(readFile(path), u"Ünïcode\n"_s.toUtf8());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0600u);
    }

    void reportFileFailureIsDescribed()
    {
        ScratchHome home;
        const std::optional<QString> failure = ReportFile::save(home.file(u"missing/report.md"_s), u"x"_s);
        QVERIFY(failure && !failure->isEmpty());
        QVERIFY(!QFile::exists(home.file(u"missing/report.md"_s)));
    }
};

QTEST_GUILESS_MAIN(TestReportExport)
#include "TestReportExport.moc"
