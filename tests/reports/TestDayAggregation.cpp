#include "reports/AppTotals.h"
#include "reports/GroupKey.h"
#include "reports/LabelTotals.h"
#include "reports/LastSeen.h"
#include "reports/Sessions.h"
#include "reports/StateTime.h"
#include "reports/Timeline.h"
#include "reports/WorkContexts.h"
#include "tests/support/SampleMaker.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

WorkSample stateSample(const QDateTime &at, const QString &app, const QString &state, double seconds)
{
    WorkSample s = foregroundSample(at, app, state);
    s.seconds = seconds;
    return s;
}

const QDateTime nine = localTime(u"2026-12-05 09:00:00"_s);
const QDateTime dayStart = localTime(u"2026-12-05 00:00:00"_s);

} // namespace

class TestDayAggregation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyDay()
    {
        QVERIFY(Reports::appTotals({}).isEmpty());
        QVERIFY(Reports::sessions({}).isEmpty());
        QCOMPARE(Reports::timelineBins({}, dayStart), QStringList(96, u"none"_s));
        QCOMPARE(Reports::stateTime({}, SampleState::active), 0.0);
    }

    void appTotalsCountForegroundTimeOnly()
    {
        WorkSample otherBundle = stateSample(nine.addSecs(5), u"Finder"_s, SampleState::idle, 4);
        otherBundle.bundle = u"org.example.finder-clone"_s;
        const SampleList day{
            stateSample(nine, u"Finder"_s, SampleState::active, 3),
            stateSample(nine.addSecs(1), u"Mail"_s, SampleState::activeEstimated, 10),
            stateSample(nine.addSecs(2), u"Mail"_s, SampleState::inputPermissionMissing, 2),
            otherBundle,
            stateSample(nine.addSecs(6), u"Locked"_s, SampleState::locked, 600),
            stateSample(nine.addSecs(7), QString(), SampleState::unobservedGap, 900),
        };
        // Mail has more observed time although none of it is verified active or idle.
        const QList<AppTotal> expected{{u"Mail"_s, 0, 0, 12}, {u"Finder"_s, 3, 4, 7}};
        QCOMPARE(Reports::appTotals(day), expected);
        QCOMPARE(Reports::stateTime(day, SampleState::locked), 600.0);
        QCOMPARE(Reports::stateTime(day, SampleState::unobservedGap), 900.0);
        QCOMPARE(Reports::stateTime(day, SampleState::idle), 4.0);
    }

    void visibleAppTotalsMatchAnywhereIgnoringCase_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("empty query") << QString() << QStringList{u"Adobe Lightroom Classic"_s, u"Final Cut Pro"_s, u"Finder"_s};
        QTest::newRow("inside the name") << u"ROOM"_s << QStringList{u"Adobe Lightroom Classic"_s};
        QTest::newRow("several") << u"fin"_s << QStringList{u"Final Cut Pro"_s, u"Finder"_s};
        QTest::newRow("none") << u"Safari"_s << QStringList{};
    }
    void visibleAppTotalsMatchAnywhereIgnoringCase()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        const QList<AppTotal> totals{{u"Adobe Lightroom Classic"_s, 0, 0, 30}, {u"Final Cut Pro"_s, 0, 0, 20},
                                     {u"Finder"_s, 0, 0, 10}};
        QStringList visible;
        for (const AppTotal &total : Reports::visibleAppTotals(totals, query))
            visible << total.name;
        QCOMPARE(visible, names);
    }

    void sessionsMerge_data()
    {
        QTest::addColumn<WorkSample>("next");
        QTest::addColumn<bool>("merges");
        const WorkSample first = foregroundSample(nine);
        const auto changed = [&](auto change) {
            WorkSample s = first;
            s.at = nine.addSecs(1);
            change(s);
            return s;
        };
        QTest::newRow("one second later") << changed([](WorkSample &) {}) << true;
        QTest::newRow("4.9 s later") << changed([](WorkSample &s) { s.at = nine.addMSecs(4900); }) << true;
        QTest::newRow("5.0 s later") << changed([](WorkSample &s) { s.at = nine.addMSecs(5000); }) << false;
        QTest::newRow("clock went back") << changed([](WorkSample &s) { s.at = nine.addSecs(-60); }) << true;
        QTest::newRow("other app") << changed([](WorkSample &s) { s.app = u"Finder"_s; }) << false;
        QTest::newRow("other state") << changed([](WorkSample &s) { s.state = SampleState::idle; }) << false;
        QTest::newRow("other document") << changed([](WorkSample &s) { s.document = u"file:///b"_s; }) << false;
        // The document is the context while there is one; the title only counts without it.
        QTest::newRow("other title under a document") << changed([](WorkSample &s) { s.title = u"Other"_s; }) << true;
        QTest::newRow("same display form") << changed([](WorkSample &s) { s.document = u"  "_s + s.document; }) << true;
        QTest::newRow("other project") << changed([](WorkSample &s) { s.assignedProject = u"Shoot"_s; }) << false;
        QTest::newRow("other staff label") << changed([](WorkSample &s) { s.staffName = u"Bob"_s; }) << false;
        QTest::newRow("staff label dropped") << changed([](WorkSample &s) { s.staffName.reset(); }) << false;
        QTest::newRow("accessibility lost") << changed([](WorkSample &s) { s.accessibility = false; }) << false;
        QTest::newRow("app context appears") << changed([](WorkSample &s) { s.appContext = u"Lib"_s; }) << false;
    }
    void sessionsMerge()
    {
        QFETCH(WorkSample, next);
        QFETCH(bool, merges);
        const WorkSample first = foregroundSample(nine);
        const QList<SessionRow> rows = Reports::sessions({first, next});
        QCOMPARE(rows.size(), merges ? 1 : 2);
        if (merges) {
            QCOMPARE(rows[0].start, first.at);
            QCOMPARE(rows[0].end, next.at); // where the last merged sample ended
            QCOMPARE(rows[0].seconds, 2.0);
        } else {
            QCOMPARE(rows[1].id, 1);
            QCOMPARE(rows[1].start, next.at);
            QCOMPARE(rows[1].end, next.at);
        }
    }

    void sessionRowHoldsTheSamplesStory()
    {
        WorkSample web = foregroundSample(nine, u"Safari"_s);
        web.document.clear();
        web.title = u" https://bob:pw@mail.example.com/inbox?id=7 "_s;
        web.staffName.reset();
        web.appContext = u""_s;
        const QList<SessionRow> rows = Reports::sessions({web});
        const SessionRow expected{0, nine, nine, u"Safari"_s, SampleState::active, 1, u"https://mail.example.com/inbox"_s,
                                  u"Wedding"_s, true, QString(), QString()};
        QCOMPARE(rows, QList<SessionRow>{expected});
    }

    void sessionsSplitAtEveryTitleChange()
    {
        SampleList day;
        for (int i = 0; i < 6; ++i) {
            WorkSample s = foregroundSample(nine.addSecs(i));
            s.document.clear();
            s.title = i % 2 ? u"Edit"_s : u"Color"_s;
            day << s;
        }
        QCOMPARE(Reports::sessions(day).size(), 6);
    }

    void timelineBins_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("bin"); // -1: left out
        QTest::newRow("midnight") << dayStart << 0;
        QTest::newRow("14:59.999") << dayStart.addMSecs(899'999) << 0;
        QTest::newRow("00:15") << dayStart.addSecs(900) << 1;
        QTest::newRow("23:59:59.5") << localTime(u"2026-12-05 23:59:59"_s).addMSecs(500) << 95;
        QTest::newRow("next midnight") << localTime(u"2026-12-06 00:00:00"_s) << -1;
        QTest::newRow("half a second before midnight") << dayStart.addMSecs(-500) << -1;
        QTest::newRow("the day before") << localTime(u"2026-12-04 12:00:00"_s) << -1;
    }
    void timelineBins()
    {
        QFETCH(QDateTime, at);
        QFETCH(int, bin);
        QStringList expected(96, u"none"_s);
        if (bin >= 0)
            expected[bin] = u"Final Cut Pro"_s;
        QCOMPARE(Reports::timelineBins({foregroundSample(at)}, dayStart), expected);
    }

    void timelineLabelsByAppOrState()
    {
        const QDateTime quarter = dayStart.addSecs(9 * 3600);
        const SampleList day{
            stateSample(quarter, u"Mail"_s, SampleState::activeEstimated, 100),
            stateSample(quarter.addSecs(100), u"Mail"_s, SampleState::idleEstimated, 101),
            stateSample(quarter.addSecs(900), u"Mail"_s, SampleState::foregroundUnverified, 300),
            stateSample(quarter.addSecs(1200), u"Finder"_s, SampleState::active, 200),
            stateSample(quarter.addSecs(1400), u"Finder"_s, SampleState::active, 100),
            // A tie goes to the label that reached it first.
            stateSample(quarter.addSecs(1800), u"Finder"_s, SampleState::active, 50),
            stateSample(quarter.addSecs(1850), u"Locked"_s, SampleState::locked, 50),
        };
        const QStringList bins = Reports::timelineBins(day, dayStart);
        QCOMPARE(bins.mid(36, 4), (QStringList{u"idle-estimated"_s, u"foreground-unverified"_s, u"Finder"_s, u"none"_s}));
        QCOMPARE(Reports::timelineBins(day.mid(0, 1), dayStart)[36], u"Mail"_s);
    }

    void reportGroupKey_data()
    {
        QTest::addColumn<WorkSample>("sample");
        QTest::addColumn<QString>("key");
        WorkSample bare = foregroundSample(nine, u"Finder"_s);
        bare.staffName.reset();
        bare.assignedProject.clear();
        bare.title.clear();
        bare.document.clear();
        QTest::newRow("nothing known") << bare
            << u"Finder | Staff: unassigned | Assigned project: unassigned | Open app context: unavailable | "
               "Document: unavailable | Window: unavailable"_s;
        WorkSample full = foregroundSample(nine);
        full.title = u"  Highlights v3 "_s;
        full.document = u"HTTPS://u:p@example.com/a?b#c"_s;
        full.appContext = u""_s;
        full.staffName = u""_s;
        QTest::newRow("everything known") << full
            << u"Final Cut Pro | Staff: unassigned | Assigned project: Wedding | Open app context:  | "
               "Document: HTTPS://example.com/a | Window: Highlights v3"_s;
    }
    void reportGroupKey()
    {
        QFETCH(WorkSample, sample);
        QFETCH(QString, key);
        QCOMPARE(Reports::reportGroupKey(sample), key);
    }

    void staffLabelKey()
    {
        WorkSample s = foregroundSample(nine);
        QCOMPARE(Reports::staffLabelKey(s), u"Alice"_s);
        s.staffName = u""_s;
        QCOMPARE(Reports::staffLabelKey(s), u"Unassigned"_s);
        s.staffName.reset();
        QCOMPARE(Reports::staffLabelKey(s), u"Unassigned"_s);
    }

    void labelTotalsCountRecorderForegroundTime()
    {
        auto sample = [](int second, const QString &state, double seconds, const QString &project,
                         std::optional<QString> staff) {
            WorkSample s = stateSample(nine.addSecs(second), u"Final Cut Pro"_s, state, seconds);
            s.assignedProject = project;
            s.staffName = std::move(staff);
            return s;
        };
        const SampleList day{
            sample(0, SampleState::active, 10, u"Wedding"_s, u"Alice"_s),
            sample(1, SampleState::idle, 5, u"Shoot"_s, u"Alice"_s),
            sample(2, SampleState::idleEstimated, 20, u"Shoot"_s, u"bob"_s),
            // Neither the legacy state nor time away from the desk counts.
            sample(3, SampleState::inputPermissionMissing, 100, u"Wedding"_s, u"Alice"_s),
            sample(4, SampleState::locked, 100, u"Wedding"_s, u"Alice"_s),
            sample(5, SampleState::active, 7, QString(), std::nullopt),
            sample(6, SampleState::active, 1, QString(), u""_s),
        };
        const QList<LabelTotal> projects{{u"Shoot"_s, 25, true}, {u"Wedding"_s, 10, false}};
        QCOMPARE(Reports::projectTotals(day), projects);
        QCOMPARE(Reports::staffTime(day, u"Alice"_s), 15.0);
        QCOMPARE(Reports::staffTime(day, u"bob"_s), 20.0);
        // No label and an empty label are the same: unassigned.
        QCOMPARE(Reports::staffTime(day, QString()), 8.0);
        QCOMPARE(Reports::staffTime(day, u"Carol"_s), 0.0);
    }

    void lastSeenKeepsTheLatestContextShown()
    {
        WorkSample first = foregroundSample(nine, u"Finder"_s);
        first.document.clear();
        first.title = u" https://u:pw@drive.example.com/d?x=1 "_s;
        WorkSample later = foregroundSample(nine.addSecs(60), u"Finder"_s);
        later.document.clear();
        later.title.clear();
        const SampleList day{first, foregroundSample(nine.addSecs(30), u"Mail"_s), later};
        const AppLastSeen finder{nine.addSecs(60), u"https://drive.example.com/d"_s};
        QCOMPARE(Reports::lastSeen(day, u"Finder"_s), finder);
        QCOMPARE(Reports::lastSeen(day, u"Safari"_s), std::nullopt);
        QCOMPARE(Reports::workContexts(day),
                 (QStringList{u"https://drive.example.com/d"_s, u"file:///Users/a/Movies/Wedding.fcpbundle"_s}));
    }
};

QTEST_GUILESS_MAIN(TestDayAggregation)
#include "TestDayAggregation.moc"
