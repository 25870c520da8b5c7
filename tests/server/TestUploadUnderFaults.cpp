// A long offline backlog, several days of logs, drained run after run into a
// studio server that misbehaves at random: it hangs up, resets, times out,
// answers 500, answers slowly, trickles its answer, and takes batches whose
// answer is then lost. Whatever it does, it must end up with every line of the
// logs exactly once, and every offset must sit right after the last line the
// server is known to hold.
//
// The faults follow a seed, printed when the test fails; set
// QUILLMERE_FAULT_SEED to run one again.
#include "recording/WorkSampleLine.h"
#include "server/UploadEvent.h"
#include "tests/server/ServerRig.h"
#include "tests/support/Awaited.h"
#include "tests/support/SampleMaker.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>

#include <mutex>

using namespace Qt::StringLiterals;
using Fault = StudioTestServer::Fault;

namespace {

constexpr std::chrono::milliseconds timeout(600);
constexpr std::chrono::milliseconds deadline(1500);

struct Mishap
{
    QString name;
    int weight;
    std::optional<Fault> fault; // none: the server answers as it should
    // Requests in a row that meet it. Qt sends a request again by itself when
    // its connection closes before any reply, so only a run of such closes
    // reaches the client.
    int times = 1;
};

// What one upload request meets, by weight. "Taken" faults let the server
// store the events first, so the client resends a batch the server holds.
QList<Mishap> mishaps()
{
    const int late = int(timeout.count()) + 400;
    return {
        {u"answered"_s, 34, std::nullopt},
        {u"answered slowly"_s, 6, Fault::stall(150)},
        {u"500 with HTML"_s, 7, Fault::html500()},
        {u"503 with a code"_s, 3, Fault::apiError(503, "maintenance")},
        {u"hung up"_s, 5, Fault::hangUp()},
        {u"reset"_s, 5, Fault::reset()},
        {u"hung up, three times running"_s, 2, Fault::hangUp(), 3},
        {u"reset, three times running"_s, 2, Fault::reset(), 3},
        {u"headers, then closed"_s, 4, Fault::drop()},
        {u"timed out, taken later"_s, 4, Fault::stall(late)},
        {u"taken, then hung up"_s, 6, Fault::hangUp().handledFirst()},
        {u"taken, then reset"_s, 6, Fault::reset().handledFirst()},
        {u"taken, then 500"_s, 4, Fault::html500().handledFirst()},
        {u"taken, answer too late"_s, 4, Fault::stall(late).handledFirst()},
        {u"taken, answer trickled"_s, 3, Fault::trickle(int(timeout.count()) / 3)},
    };
}

// Draws a mishap for every upload request, and counts what it drew.
class FaultDice
{
public:
    explicit FaultDice(quint32 seed) : m_random(seed), m_mishaps(mishaps())
    {
        for (const Mishap &mishap : m_mishaps)
            m_total += mishap.weight;
    }

    std::optional<Fault> roll(const QString &route)
    {
        if (route != u"POST /api/events"_s)
            return std::nullopt;
        std::lock_guard lock(m_mutex);
        if (m_again > 0) {
            --m_again;
            return m_last;
        }
        int draw = int(m_random.bounded(quint32(m_total)));
        for (const Mishap &mishap : m_mishaps) {
            draw -= mishap.weight;
            if (draw < 0) {
                ++m_counts[mishap.name];
                m_last = mishap.fault;
                m_again = mishap.times - 1;
                return mishap.fault;
            }
        }
        return std::nullopt;
    }

    QMap<QString, int> counts() const
    {
        std::lock_guard lock(m_mutex);
        return m_counts;
    }

private:
    mutable std::mutex m_mutex;
    QRandomGenerator m_random;
    const QList<Mishap> m_mishaps;
    int m_total = 0;
    QMap<QString, int> m_counts;
    std::optional<Fault> m_last;
    int m_again = 0; // further requests that meet m_last
};

quint32 chosenSeed()
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("QUILLMERE_FAULT_SEED").toUInt(&given);
    return given ? seed : QRandomGenerator::global()->generate();
}

struct DayLog
{
    QString fileName;
    QList<QByteArray> lines; // complete lines, without their line feeds
    qint64 end = 0;          // right after the last line feed
};

QString idOf(const QByteArray &line)
{
    return QString::fromLatin1(QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex());
}

// `count` samples a second apart from `from`, each line its own, with a line
// no reader takes in among them; `torn` adds the start of a line the recorder
// had not finished.
DayLog writeDay(const StudioMachine &machine, const QString &day, const QDateTime &from, int count, bool torn)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        WorkSample sample = foregroundSample(from.addSecs(i));
        sample.title = u"Cut %1 of %2"_s.arg(i).arg(day);
        WorkSampleLine::append(bytes, sample);
        if (i == count / 2)
            bytes += "{\"at\":\"torn by a crash\n";
    }
    const qint64 end = bytes.size();
    if (torn) {
        QByteArray next;
        WorkSampleLine::append(next, foregroundSample(from.addSecs(count)));
        bytes += next.left(next.size() / 2);
    }
    QFile file(machine.logPath(day));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the day log %s", qPrintable(file.fileName()));
    QList<QByteArray> lines = bytes.left(end).split('\n');
    lines.removeLast();
    return {day + u".jsonl"_s, lines, end};
}

} // namespace

class TestUploadUnderFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aLongBacklogArrivesExactlyOnceWhateverTheServerDoes()
    {
        const quint32 seed = chosenSeed();
        const auto tell = qScopeGuard([seed] {
            if (QTest::currentTestFailed())
                qWarning("fault seed %u (set QUILLMERE_FAULT_SEED=%u to run it again)", seed, seed);
        });
        ServerRig rig(timeout, deadline);
        StudioMachine &m = rig.machine;
        QVERIFY(ServerRig::pairAsStaff(m));

        // Nearly five days recorded offline, today's last line still being written.
        const QList<DayLog> days{
            writeDay(m, u"2026-12-01"_s, localTime(u"2026-12-01 08:00:00"_s), 1234, false),
            writeDay(m, u"2026-12-02"_s, localTime(u"2026-12-02 08:00:00"_s), 987, false),
            writeDay(m, u"2026-12-03"_s, localTime(u"2026-12-03 08:00:00"_s), 1500, false),
            writeDay(m, u"2026-12-04"_s, localTime(u"2026-12-04 08:00:00"_s), 611, false),
            writeDay(m, u"2026-12-05"_s, localTime(u"2026-12-05 08:00:00"_s), 333, true),
        };
        // What each line must arrive as.
        QHash<QString, QJsonObject> expected;
        WorkSampleLine::Reader reader;
        for (const DayLog &day : days) {
            for (const QByteArray &line : day.lines) {
                if (const std::optional<WorkSample> sample = reader.decode(std::string_view(line.data(), line.size())))
                    expected.insert(idOf(line), UploadEvent::from(*sample, line));
            }
        }
        QCOMPARE(expected.size(), 1234 + 987 + 1500 + 611 + 333);

        FaultDice dice(seed);
        rig.studio.setFaultPlan([&dice](const QString &route) { return dice.roll(route); });
        const QString uuid = m.setting(u"studioDeviceUUID"_s);
        const auto offsetOf = [&](const DayLog &day) {
            return m.fake.settings.value(u"studioSyncOffset."_s + day.fileName, 0).toLongLong();
        };
        const auto drained = [&] {
            return std::all_of(days.begin(), days.end(), [&](const DayLog &day) { return offsetOf(day) == day.end; });
        };

        int runs = 0;
        QMap<QString, int> endings; // how the runs ended, as the status said
        for (; !drained() && runs < 1000; ++runs) {
            awaited(rig.server.syncLocalLogs(m.logFolder()));
            ++endings[rig.server.status().startsWith(u"Synced "_s) ? u"Synced"_s : rig.server.status()];
            // An offset moves only past lines the server holds, and only to
            // the end of a line.
            QSet<QString> held;
            for (const QJsonObject &event : rig.studio.events(uuid))
                held.insert(event.value(u"event_id"_s).toString());
            for (const DayLog &day : days) {
                qint64 position = 0;
                for (const QByteArray &line : day.lines) {
                    if (position == offsetOf(day))
                        break;
                    position += line.size() + 1;
                    QVERIFY2(!expected.contains(idOf(line)) || held.contains(idOf(line)),
                             qPrintable(u"%1 moved past a line the server does not hold (run %2)"_s
                                            .arg(day.fileName)
                                            .arg(runs)));
                }
                QVERIFY2(position == offsetOf(day), qPrintable(u"%1: offset %2 is not at the end of a line"_s
                                                                   .arg(day.fileName)
                                                                   .arg(offsetOf(day))));
            }
        }
        QVERIFY2(drained(), qPrintable(u"still not drained after %1 runs: %2"_s.arg(runs).arg(rig.server.status())));
        qInfo("seed %u: drained in %d runs; upload requests met:", seed, runs);
        const QMap<QString, int> met = dice.counts();
        for (auto it = met.begin(); it != met.end(); ++it)
            qInfo("  %4d  %s", it.value(), qPrintable(it.key()));
        qInfo("and the runs ended:");
        for (auto it = endings.begin(); it != endings.end(); ++it)
            qInfo("  %4d  %s", it.value(), qPrintable(it.key()));

        // A batch whose late answer was still on its way may add its events
        // now; as duplicates, they must change nothing.
        QTest::qWait(int(timeout.count()) + 600);
        rig.studio.setFaultPlan({});
        rig.studio.forgetRequests();
        awaited(rig.server.syncLocalLogs(m.logFolder()));
        QVERIFY(rig.studio.requests().isEmpty());
        for (const DayLog &day : days)
            QCOMPARE(offsetOf(day), day.end);

        // Every line exactly once, as it was written.
        const QList<QJsonObject> held = rig.studio.events(uuid);
        QCOMPARE(held.size(), expected.size());
        QSet<QString> seen;
        for (const QJsonObject &event : held) {
            const QString id = event.value(u"event_id"_s).toString();
            QVERIFY2(!seen.contains(id), qPrintable(u"twice: "_s + id));
            seen.insert(id);
            QVERIFY2(expected.contains(id), qPrintable(u"no such line: "_s + id));
            QCOMPARE(event, expected.value(id));
        }
    }
};

QTEST_GUILESS_MAIN(TestUploadUnderFaults)
#include "TestUploadUnderFaults.moc"
