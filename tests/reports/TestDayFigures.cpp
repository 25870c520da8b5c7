#include "reports/DayFigures.h"
#include "reports/MarkdownReport.h"
#include "reports/StateTime.h"
#include "reports/WorkContexts.h"
#include "tests/support/SampleMaker.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>

using namespace Qt::StringLiterals;

namespace {

const QStringList allStates{SampleState::active,
                            SampleState::idle,
                            SampleState::activeEstimated,
                            SampleState::idleEstimated,
                            SampleState::foregroundUnverified,
                            SampleState::inputPermissionMissing,
                            SampleState::locked,
                            SampleState::sleep,
                            SampleState::excluded,
                            SampleState::unobservedGap};

// A recorder's day as unruly as it gets: every state, labels relabelled
// midway, titles that repeat, change, carry credentials or padding, a clock
// that stalls, jumps and runs backwards, and days that begin and end.
class RandomDay
{
public:
    RandomDay(quint32 seed, const QDateTime &start) : m_random(seed), m_at(start) {}

    WorkSample next()
    {
        m_at = m_at.addMSecs(step());
        if (chance(100))
            m_staff = pick<std::optional<QString>>({std::nullopt, u""_s, u"Alice"_s, u"bob"_s});
        if (chance(100))
            m_project = pick({QString(), u"Wedding"_s, u"Shoot"_s});
        if (chance(50))
            m_accessibility = !m_accessibility;

        WorkSample s;
        s.at = m_at;
        s.seconds = pick({1.0, 1.0, 1.0, 1.0, 0.1, 2.5, 1.0000419616699219, -1.0, 7200.0});
        s.state = weightedState();
        s.accessibility = m_accessibility;
        if (SampleState::isForegroundObserved(s.state)) {
            s.app = pick({u"Final Cut Pro"_s, u"Finder"_s, u"Safari"_s, u"Mail"_s});
            s.bundle = u"org.example."_s + s.app;
            s.title = title();
            s.document = pick({QString(), QString(), u"file:///Users/a/Wedding.fcpbundle"_s,
                               u" https://u:pw@drive.example.com/d/1?share=x "_s, u"https://drive.example.com/d/1"_s});
            s.assignedProject = m_project;
            s.staffName = m_staff;
            s.appContext = pick<std::optional<QString>>({std::nullopt, std::nullopt, u""_s, u"Library A"_s});
            s.mouseSeconds = chance(2) ? s.seconds : 0;
        } else if (s.state != SampleState::unobservedGap) {
            s.app = s.state.left(1).toUpper() + s.state.mid(1);
        }
        return s;
    }

    const QDateTime &at() const { return m_at; }
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }

private:
    template<typename T>
    T pick(std::initializer_list<T> values)
    {
        return values.begin()[m_random.bounded(int(values.size()))];
    }

    qint64 step()
    {
        const int roll = m_random.bounded(400);
        if (roll < 60) {
            // Near the five-second session limit, faster ticks, a clock set
            // back, two samples at one moment.
            static constexpr qint64 odd[] = {4900, 5000, 5100, 500, -3000, 0};
            return odd[roll / 10];
        }
        return roll == 60 ? 2 * 3600 * 1000 + 250 : 1000; // now and then the machine slept
    }

    QString weightedState()
    {
        return m_random.bounded(3) == 0 ? allStates[m_random.bounded(int(allStates.size()))] : SampleState::active;
    }

    QString title()
    {
        if (chance(20))
            return u"Fresh window %1"_s.arg(++m_fresh);
        if (chance(4))
            return m_lastTitle;
        m_lastTitle = pick({QString(), u"Highlights v3"_s, u"  Highlights v3"_s, u"Inbox (3)"_s,
                            u"https://bob:secret@mail.example.com/inbox?id=7#top"_s, u"=SUM(A1)"_s});
        return m_lastTitle;
    }

    QRandomGenerator m_random;
    QDateTime m_at;
    std::optional<QString> m_staff = u"Alice"_s;
    QString m_project = u"Wedding"_s;
    bool m_accessibility = true;
    QString m_lastTitle;
    int m_fresh = 0;
};

QDateTime startOfLocalDay(const QDateTime &at, int daysLater = 0)
{
    return at.toLocalTime().date().addDays(daysLater).startOfDay();
}

// Exact equality: the figures must agree to the last bit, not nearly.
bool sameBits(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

} // namespace

class TestDayFigures : public QObject
{
    Q_OBJECT

private:
    void compare(const DayFigures &figures, const SampleList &day, const QDateTime &now)
    {
        QCOMPARE(figures.appTotals(), Reports::appTotals(day));
        QCOMPARE(figures.visibleAppTotals(u"fIN"_s), Reports::visibleAppTotals(Reports::appTotals(day), u"fIN"_s));
        for (const QString &state : allStates + QStringList{u"paused"_s})
            QVERIFY2(sameBits(figures.stateTime(state), Reports::stateTime(day, state)), qPrintable(state));
        QCOMPARE(figures.sessions(), Reports::sessions(day));
        QCOMPARE(figures.projectTotals(), Reports::projectTotals(day));
        for (const QString &staff : {QString(), u"Alice"_s, u"bob"_s})
            QVERIFY2(sameBits(figures.staffTime(staff), Reports::staffTime(day, staff)), qPrintable(staff));
        for (const QString &app : {u"Final Cut Pro"_s, u"Safari"_s, u"Locked"_s, QString(), u"Photos"_s})
            QCOMPARE(figures.lastSeen(app), Reports::lastSeen(day, app));
        QCOMPARE(figures.workContexts(), Reports::workContexts(day));
        QCOMPARE(Reports::markdown(figures.report(), u"Mac"_s), Reports::markdown(day, u"Mac"_s));
        // Today, the day before and today again: the timeline moves its day
        // start back and forth as a dashboard open across midnight would.
        for (int days : {0, -1, 0}) {
            const QDateTime dayStart = startOfLocalDay(now, days);
            QCOMPARE(figures.timelineBins(dayStart), Reports::timelineBins(day, dayStart));
        }
    }

private Q_SLOTS:
    void matchesTheFiguresFromScratch_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("ordinary day") << 1u << localTime(u"2026-12-05 07:00:00"_s);
        QTest::newRow("into the 23-hour day") << 2u << localTime(u"2026-03-28 21:00:00"_s);
        QTest::newRow("into the 25-hour day") << 3u << localTime(u"2026-10-24 21:00:00"_s);
    }
    void matchesTheFiguresFromScratch()
    {
        QFETCH(quint32, seed);
        QFETCH(QDateTime, start);
        RandomDay random(seed, start);
        SampleList day;
        DayFigures figures;
        for (int i = 1; i <= 20'000; ++i) {
            if (random.chance(4000)) {
                // Rollover: the list keeps only the samples of the new day.
                const QDateTime dayStart = startOfLocalDay(random.at());
                day.removeIf([&](const WorkSample &s) { return s.at < dayStart; });
                figures.reset(day);
            } else if (random.chance(4000)) {
                figures.reset(day); // reloaded from the log
            }
            const WorkSample sample = random.next();
            day.append(sample);
            figures.append(sample);
            // A dashboard looks now and then, so the figures are read between appends.
            if (random.chance(100))
                figures.timelineBins(startOfLocalDay(random.at(), -int(random.chance(2))));
            if (i % 1000 == 0) {
                compare(figures, day, random.at());
                if (QTest::currentTestFailed())
                    return;
            }
        }
        figures.reset({});
        compare(figures, {}, random.at());
    }
};

QTEST_GUILESS_MAIN(TestDayFigures)
#include "TestDayFigures.moc"
