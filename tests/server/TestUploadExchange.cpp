// The fifteen-second exchange of a paired machine against the test studio over
// TLS: uploads from the day logs as an offline queue, and the admin's remote
// recording switch.
#include "recording/ServerExchange.h"
#include "recording/Tracker.h"
#include "recording/WorkSampleLine.h"
#include "server/UploadEvent.h"
#include "tests/server/ServerRig.h"
#include "tests/support/Awaited.h"
#include "tests/support/SampleMaker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;
using Fault = StudioTestServer::Fault;

namespace {

const QString today = u"2026-12-05"_s;
const QString todayLog = u"2026-12-05.jsonl"_s;

// Each exchange the recorder starts is finished before the next tick, as a
// quick network would within fifteen seconds.
struct FinishingExchange final : ServerExchange
{
    explicit FinishingExchange(StudioServer &server) : server(server) {}
    bool staffPaired() const override { return server.staffPaired(); }
    bool adminDevicePaired() const override { return server.adminDevicePaired(); }
    void startExchange(Tracker &tracker) override { started.push_back(server.exchange(tracker)); }

    StudioServer &server;
    std::vector<QCoro::Task<>> started;
};

// A recording machine of the studio, ticked second by second.
struct Recorder
{
    explicit Recorder(StudioMachine &machine)
        : machine(machine), exchange(*machine.server), tracker(machine.recorder(exchange))
    {
    }

    void run(int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            machine.fake.clock.advance(1);
            tracker->tick();
            for (QCoro::Task<> &task : exchange.started)
                awaited(std::move(task));
            exchange.started.clear();
        }
    }

    StudioMachine &machine;
    FinishingExchange exchange;
    std::unique_ptr<Tracker> tracker;
};

QList<QByteArray> completeLines(const QString &path)
{
    QList<QByteArray> lines = readFile(path).split('\n');
    lines.removeLast(); // after the last line feed
    return lines;
}

QString idOf(const QByteArray &line)
{
    return QString::fromLatin1(QCryptographicHash::hash(line, QCryptographicHash::Sha256).toHex());
}

QStringList idsOf(const QList<QByteArray> &lines)
{
    QStringList ids;
    for (const QByteArray &line : lines)
        ids.append(idOf(line));
    return ids;
}

QStringList idsOf(const QList<QJsonObject> &events)
{
    QStringList ids;
    for (const QJsonObject &event : events)
        ids.append(event.value(u"event_id"_s).toString());
    return ids;
}

// The event ids of every upload request, one list per request.
QList<QStringList> uploads(const StudioTestServer &studio)
{
    QList<QStringList> batches;
    for (const StudioTestServer::Request &request : studio.requests()) {
        if (request.path != u"/api/events"_s)
            continue;
        QStringList ids;
        for (const QJsonValue &event : QJsonDocument::fromJson(request.body).object().value(u"events"_s).toArray())
            ids.append(event.toObject().value(u"event_id"_s).toString());
        batches.append(ids);
    }
    return batches;
}

QList<qsizetype> sizesOf(const QList<QStringList> &batches)
{
    QList<qsizetype> sizes;
    for (const QStringList &batch : batches)
        sizes.append(batch.size());
    return sizes;
}

// -1 when never written.
qint64 offset(const StudioMachine &machine, const QString &key)
{
    return machine.fake.settings.value(key, -1).toLongLong();
}

} // namespace

class TestUploadExchange : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anEventCarriesTheLineAsTheServerMayShowIt()
    {
        WorkSample sample = foregroundSample(QDateTime(QDate(2026, 12, 5), QTime(8, 0, 1, 700), Qt::UTC));
        sample.title = QString(501, u'e').replace(u"e"_s, u"e\u0301"_s); // 501 characters of two code points
        sample.document = u" https://jo:pw@cloud.example/Wedding.fcpbundle?token=abc#frame "_s;
        sample.appContext = u"Library: Wedding"_s;
        QByteArray line;
        WorkSampleLine::append(line, sample);
        line.chop(1);

        const QJsonObject event = UploadEvent::from(sample, line);
        QCOMPARE(event.keys(), QStringList({u"accessibility"_s, u"app"_s, u"at"_s, u"bundle"_s, u"document"_s,
                                            u"event_id"_s, u"mouse_seconds"_s, u"project"_s, u"seconds"_s,
                                            u"state"_s, u"title"_s}));
        QCOMPARE(event.value(u"event_id"_s).toString(), idOf(line));
        QCOMPARE(event.value(u"at"_s).toString(), u"2026-12-05T08:00:01Z"_s);
        QCOMPARE(event.value(u"title"_s).toString(), QString(500, u'e').replace(u"e"_s, u"e\u0301"_s));
        QCOMPARE(event.value(u"document"_s).toString(), u"https://cloud.example/Wedding.fcpbundle"_s);
        QCOMPARE(event.value(u"project"_s).toString(), u"Wedding"_s);
        QCOMPARE(event.value(u"mouse_seconds"_s).toDouble(), 1.0);
        QCOMPARE(event.value(u"accessibility"_s).toBool(), true);
    }

    void aLogGoesInBatchesOfAHundredUpToItsLastLineFeed()
    {
        ServerRig rig;
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        const QByteArray lines = rig.machine.appendSamples(today, localTime(u"2026-12-05 08:00:00"_s), 250);
        QByteArray last;
        WorkSampleLine::append(last, foregroundSample(localTime(u"2026-12-05 08:10:00"_s)));
        writeFile(rig.machine.logPath(today), lines + last.left(40)); // the recorder's line, torn by a crash

        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(sizesOf(uploads(rig.studio)), QList<qsizetype>({100, 100, 50}));
        QCOMPARE(offset(rig.machine, u"studioSyncOffset."_s + todayLog), lines.size());
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 50 events"_s);
        const QString uuid = rig.machine.setting(u"studioDeviceUUID"_s);
        QCOMPARE(idsOf(rig.studio.events(uuid)), idsOf(completeLines(rig.machine.logPath(today))));

        // Nothing complete is left until the line is.
        rig.studio.forgetRequests();
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QVERIFY(rig.studio.requests().isEmpty());
        writeFile(rig.machine.logPath(today), lines + last);
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 1 events"_s);
        QCOMPARE(rig.studio.events(uuid).size(), 251);
        QCOMPARE(offset(rig.machine, u"studioSyncOffset."_s + todayLog), lines.size() + last.size());
    }

    void theOldestDayGoesFirstAndARunStopsAtTwoThousandLines()
    {
        ServerRig rig;
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        StudioMachine &m = rig.machine;
        m.appendSamples(today, localTime(u"2026-12-05 08:00:00"_s), 700);
        m.appendSamples(u"2026-12-04"_s, localTime(u"2026-12-04 08:00:00"_s), 1500);
        // Never read: not a day log by name, or not a file.
        m.appendSamples(u"2026-12-05-file-events"_s, localTime(u"2026-12-05 08:00:00"_s), 5);
        m.appendSamples(u"2026-12-5"_s, localTime(u"2026-12-05 08:00:00"_s), 5);
        QDir(m.logFolder()).mkdir(u"2026-12-01.jsonl"_s);

        awaited(rig.server.syncLocalLogs(m.logFolder()));
        QCOMPARE(uploads(rig.studio).size(), 20);
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 100 events"_s);
        awaited(rig.server.syncLocalLogs(m.logFolder()));
        QCOMPARE(uploads(rig.studio).size(), 22);

        const QStringList sent = idsOf(rig.studio.events(m.setting(u"studioDeviceUUID"_s)));
        QCOMPARE(sent, idsOf(completeLines(m.logPath(u"2026-12-04"_s))) + idsOf(completeLines(m.logPath(today))));
        QCOMPARE(offset(m, u"studioSyncOffset.2026-12-04.jsonl"_s), QFileInfo(m.logPath(u"2026-12-04"_s)).size());
        QCOMPARE(offset(m, u"studioSyncOffset."_s + todayLog), QFileInfo(m.logPath(today)).size());
        QCOMPARE(offset(m, u"studioSyncOffset.2026-12-05-file-events.jsonl"_s), -1);
    }

    void aRefusedBatchStaysAndGoesAgainWithTheSameIds_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("status");
        QTest::newRow("500 with HTML") << Fault::html500() << u"Offline queue waiting: Server returned 500."_s;
        QTest::newRow("an error code") << Fault::apiError(401, "unauthorized") << u"Offline queue waiting: unauthorized"_s;
        QTest::newRow("an unreadable answer")
            << Fault::reply(200, "{\"accepted\":\"all\",\"received\":10}")
            << u"Offline queue waiting: The server's reply could not be read: accepted is not an integer."_s;
        QTest::newRow("a dropped connection") << Fault::drop() << QString();
        // The server takes the batch but its answer comes too late.
        QTest::newRow("a lost answer") << Fault::stall(2500)
                                       << u"Offline queue waiting: The server did not answer in time."_s;
    }

    void aRefusedBatchStaysAndGoesAgainWithTheSameIds()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, status);
        ServerRig rig(std::chrono::milliseconds(1000));
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        rig.machine.appendSamples(today, localTime(u"2026-12-05 08:00:00"_s), 10);
        rig.studio.fail(u"POST /api/events"_s, fault);

        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        if (status.isEmpty()) // the transport's own words
            QVERIFY2(rig.server.status().startsWith(u"Offline queue waiting: "_s), qPrintable(rig.server.status()));
        else
            QCOMPARE(rig.server.status(), status);
        QCOMPARE(offset(rig.machine, u"studioSyncOffset."_s + todayLog), -1); // never written

        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 10 events"_s);
        const QList<QStringList> batches = uploads(rig.studio);
        QCOMPARE(batches.size(), 2);
        QCOMPARE(batches[1], batches[0]);
        QTRY_COMPARE(idsOf(rig.studio.events(rig.machine.setting(u"studioDeviceUUID"_s))),
                     idsOf(completeLines(rig.machine.logPath(today))));
    }

    void linesThatCannotBeReadCountAsHandled()
    {
        ServerRig rig;
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        writeFile(rig.machine.logPath(today), "not a sample\n\n{\"at\":\"2026-12-05T08:00:00Z\"}\n");
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QVERIFY(uploads(rig.studio).isEmpty());
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 0 events"_s);
        QCOMPARE(offset(rig.machine, u"studioSyncOffset."_s + todayLog), QFileInfo(rig.machine.logPath(today)).size());

        // A line longer than a whole read window is skipped a window at a
        // time instead of holding back everything after it for good.
        QFile log(rig.machine.logPath(today));
        QVERIFY(log.open(QIODevice::Append));
        log.write(QByteArray(2'500'000, 'x') + '\n');
        log.close();
        const QByteArray after = rig.machine.appendSamples(today, localTime(u"2026-12-05 08:00:00"_s), 3);
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 3 events"_s);
        QCOMPARE(uploads(rig.studio), QList<QStringList>({idsOf(completeLines(rig.machine.logPath(today)).mid(4))}));
        QCOMPARE(offset(rig.machine, u"studioSyncOffset."_s + todayLog), QFileInfo(rig.machine.logPath(today)).size());
    }

    void aLogShorterThanItsOffsetGoesAgainFromItsStart()
    {
        ServerRig rig;
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        const QByteArray sent = rig.machine.appendSamples(today, localTime(u"2026-12-05 08:00:00"_s), 5);
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));

        // The log is deleted and begun again: one line the server has, two it has not.
        QFile::remove(rig.machine.logPath(today));
        writeFile(rig.machine.logPath(today), sent.left(sent.indexOf('\n') + 1));
        rig.machine.appendSamples(today, localTime(u"2026-12-05 09:00:00"_s), 2);
        rig.studio.forgetRequests();
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(uploads(rig.studio), QList<QStringList>({idsOf(completeLines(rig.machine.logPath(today)))}));
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 3 events"_s);
        QCOMPARE(offset(rig.machine, u"studioSyncOffset."_s + todayLog), QFileInfo(rig.machine.logPath(today)).size());
        QCOMPARE(rig.studio.events(rig.machine.setting(u"studioDeviceUUID"_s)).size(), 7);
    }

    void anUnreadableTokenHoldsTheQueueAndSaysSo()
    {
        ServerRig rig;
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        rig.machine.appendSamples(today, localTime(u"2026-12-05 08:00:00"_s), 5);
        rig.machine.fake.secureStore.failWith(platform::fake::FakeSecureStore::Operation::Copy,
                                              platform::SecureStore::interactionNotAllowed);
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(rig.server.status(), u"Offline queue waiting: this Mac's pairing token cannot be read."_s);
        QVERIFY(uploads(rig.studio).isEmpty());

        rig.machine.fake.secureStore.clearFailures();
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 5 events"_s);
    }

    void aFolderThatCannotBeListedWaits()
    {
        ServerRig rig;
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        awaited(rig.server.syncLocalLogs(rig.machine.home.file(u"missing"_s)));
        QCOMPARE(rig.server.status(), u"Offline queue waiting: No such file or directory"_s);
    }

    void oneUploadRunAtATime()
    {
        ServerRig rig;
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        rig.machine.appendSamples(today, localTime(u"2026-12-05 08:00:00"_s), 10);
        rig.studio.fail(u"POST /api/events"_s, Fault::stall(300));
        QCoro::Task<> first = rig.server.syncLocalLogs(rig.machine.logFolder());
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder())); // finds the first still running
        awaited(std::move(first));
        awaited(rig.server.syncLocalLogs(rig.machine.logFolder()));
        QCOMPARE(uploads(rig.studio).size(), 1);
        QCOMPARE(rig.studio.events(rig.machine.setting(u"studioDeviceUUID"_s)).size(), 10);
    }

    void theAdminMachineSendsItsHistoryAndAsStaffOnlyWhatFollows()
    {
        ServerRig rig;
        StudioMachine &m = rig.machine;
        m.appendSamples(u"2026-12-04"_s, localTime(u"2026-12-04 08:00:00"_s), 30);
        QVERIFY(ServerRig::signInAsAdmin(m));
        awaited(rig.server.syncLocalLogs(m.logFolder()));
        const QString adminUuid = m.setting(u"studioAdminDeviceUUID"_s);
        QCOMPARE(rig.studio.events(adminUuid).size(), 30);
        QCOMPARE(offset(m, u"studioAdminSyncOffset.2026-12-04.jsonl"_s), QFileInfo(m.logPath(u"2026-12-04"_s)).size());

        // Paired as staff too: the staff token and offsets win.
        m.appendSamples(u"2026-12-04"_s, localTime(u"2026-12-04 09:00:00"_s), 5);
        QVERIFY(ServerRig::pairAsStaff(m));
        m.appendSamples(u"2026-12-04"_s, localTime(u"2026-12-04 10:00:00"_s), 7);
        awaited(rig.server.syncLocalLogs(m.logFolder()));
        QCOMPARE(rig.studio.events(m.setting(u"studioDeviceUUID"_s)).size(), 7);
        QCOMPARE(rig.studio.events(adminUuid).size(), 30);
        QCOMPARE(offset(m, u"studioSyncOffset.2026-12-04.jsonl"_s), QFileInfo(m.logPath(u"2026-12-04"_s)).size());
    }

    void aStaffMachineRecordsGoesOfflineAndCatchesUp()
    {
        ServerRig rig(std::chrono::milliseconds(1000));
        StudioMachine &m = rig.machine;
        m.fake.clock.set(localTime(u"2026-12-05 23:58:30"_s));
        QVERIFY(ServerRig::pairAsStaff(m));
        Recorder recorder(m);
        recorder.run(30);
        QCOMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 15 events"_s);

        // Offline across midnight: recording goes on, the queue waits.
        rig.studio.setOffline(true);
        recorder.run(90);
        QCOMPARE(rig.server.status(), u"Offline queue waiting: Connection refused"_s);
        QVERIFY(recorder.tracker->running());
        QCOMPARE(recorder.tracker->today(), u"2026-12-06"_s);

        // Back, but the answer to the first batch is lost on the way.
        rig.studio.setOffline(false);
        rig.studio.fail(u"POST /api/events"_s, Fault::stall(2500));
        recorder.run(15);
        QCOMPARE(rig.server.status(), u"Offline queue waiting: The server did not answer in time."_s);
        recorder.run(15);
        QCOMPARE(rig.server.status(), u"Synced 2026-12-06.jsonl · 61 events"_s);

        // Every complete line once, the older day first.
        const QStringList lines = idsOf(completeLines(m.logPath(today))) + idsOf(completeLines(m.logPath(u"2026-12-06"_s)));
        QCOMPARE(lines.size(), 150);
        QTRY_COMPARE(idsOf(rig.studio.events(m.setting(u"studioDeviceUUID"_s))), lines);
    }

    void anAdminPausesAStaffMachineAtItsNextCheckIn()
    {
        ServerRig rig;
        StudioMachine &staff = rig.machine;
        QVERIFY(ServerRig::pairAsStaff(staff));
        const std::unique_ptr<Tracker> recorder = staff.recorder(rig.server);
        Tracker &tracker = *recorder;
        const auto tick = [&](int seconds) {
            for (int i = 0; i < seconds; ++i) {
                staff.fake.clock.advance(1);
                tracker.tick();
            }
        };
        tick(15);
        QTRY_COMPARE(rig.server.status(), u"Synced 2026-12-05.jsonl · 15 events"_s);

        const std::unique_ptr<StudioMachine> admin = rig.anotherMachine();
        QVERIFY(ServerRig::signInAsAdmin(*admin));
        const qint64 id = rig.studio.device(staff.setting(u"studioDeviceUUID"_s))->id;
        awaited(admin->server->setRecording(id, false));
        QCOMPARE(admin->server->status(), u"Pause requested. Waiting for the staff Mac to check in."_s);

        // Offline at the next check-in: the machine keeps recording.
        rig.studio.setOffline(true);
        QStringList statuses;
        connect(&rig.server, &StudioServer::statusChanged, this, [&] { statuses.append(rig.server.status()); });
        tick(15);
        QTRY_COMPARE(statuses, QStringList({u"Staff control waiting for server: Connection refused"_s,
                                            u"Offline queue waiting: Connection refused"_s}));
        QVERIFY(tracker.running());

        // At the first check-in it makes, it stops and writes out what it holds.
        rig.studio.setOffline(false);
        tick(14);
        QVERIFY(tracker.running());
        tick(1);
        QTRY_VERIFY(!tracker.running());
        QVERIFY(tracker.pending().isEmpty());
        QVERIFY(QFileInfo(staff.logFolder() + u"/2026-12-05-report.md"_s).size() > 0);
        QCOMPARE(completeLines(staff.logPath(today)).size(), 45);
        QCOMPARE(staff.fake.settings.value(u"running"_s).toBool(), false);
        tick(1);
        QCOMPARE(tracker.currentState(), u"paused"_s);

        awaited(admin->server->setRecording(id, true));
        tick(15);
        QTRY_VERIFY(tracker.running());
    }
};

QTEST_GUILESS_MAIN(TestUploadExchange)
#include "TestUploadExchange.moc"
