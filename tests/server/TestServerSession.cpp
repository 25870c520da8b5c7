// Pairing a staff machine, the admin's online session and the admin's own
// machine, against the test studio over TLS.
#include "platform/AppIdentifier.h"
#include "tests/server/ServerRig.h"
#include "tests/support/Awaited.h"
#include "tests/support/SampleMaker.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimeZone>
#include <QTest>

using namespace Qt::StringLiterals;
using Fault = StudioTestServer::Fault;
using Store = platform::SecureStore;

namespace {

bool isUpperCaseVersion4Uuid(const QString &text)
{
    static const QRegularExpression uuid(
        u"^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"_s);
    return uuid.match(text).hasMatch();
}

QStringList offsetKeys(const QSettings &settings)
{
    return settings.allKeys().filter(u"SyncOffset"_s);
}

QStringList devicePaths(const StudioTestServer &studio)
{
    QStringList paths;
    for (const StudioTestServer::Request &request : studio.requests())
        paths.append(request.method + u' ' + request.path + (request.query.isEmpty() ? u""_s : u'?' + request.query));
    return paths;
}

QCoro::Task<> refreshThenMark(StudioServer &server, bool &ended)
{
    co_await server.refresh();
    ended = true;
}

} // namespace

class TestServerSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void staffPairingKeepsItsIdentifierAndStartsAfterTheHistory()
    {
        ServerRig rig;
        StudioMachine &m = rig.machine;
        m.appendSamples(u"2026-12-04"_s, localTime(u"2026-12-04 17:00:00"_s), 3);
        m.appendSamples(u"2026-12-05"_s, localTime(u"2026-12-05 08:00:00"_s), 2);
        writeFile(m.logFolder() + u"/2026-12-05-file-events.jsonl"_s, "{}\n");
        writeFile(m.logFolder() + u"/notes.txt"_s, "not a log\n");

        // Capitals go, blanks stay: the login is shown as typed, only lower-cased.
        QVERIFY(awaited(rig.server.pairStaff(u" Jo@Studio.TEST"_s, ServerRig::staffPassword, u"Edit Bay 2"_s)));
        QCOMPARE(rig.server.status(), u"This Mac is paired. Activity will sync when online."_s);
        QVERIFY(rig.server.staffPaired());
        QCOMPARE(rig.server.staffEmail(), u" jo@studio.test"_s);
        QCOMPARE(m.setting(u"studioStaffEmail"_s), u" jo@studio.test"_s);
        QCOMPARE(m.setting(u"studioServerURL"_s), rig.studio.address());
        const QString uuid = m.setting(u"studioDeviceUUID"_s);
        QVERIFY2(isUpperCaseVersion4Uuid(uuid), qPrintable(uuid));
        QCOMPARE(rig.studio.device(uuid)->name, u"Edit Bay 2"_s);
        QCOMPARE(rig.studio.device(uuid)->staffName, u"Jo"_s);

        // Everything recorded before pairing counts as sent.
        QStringList expected;
        for (const QString &log : {u"2026-12-04.jsonl"_s, u"2026-12-05.jsonl"_s, u"2026-12-05-file-events.jsonl"_s}) {
            expected.append(u"studioSyncOffset."_s + log);
            QCOMPARE(m.fake.settings.value(u"studioSyncOffset."_s + log).toLongLong(),
                     QFileInfo(m.logFolder() + u'/' + log).size());
        }
        QStringList written = offsetKeys(m.fake.settings);
        written.sort();
        expected.sort();
        QCOMPARE(written, expected);

        // Pairing again: the same identifier, one item holding the new token.
        const std::optional<QString> firstToken = rig.server.readDeviceToken(StudioServer::DeviceItem::Staff);
        QVERIFY(ServerRig::pairAsStaff(m));
        QCOMPARE(rig.studio.devices().size(), 1);
        QCOMPARE(rig.studio.requests().last().body, "{\"device_uuid\":\"" + uuid.toUtf8() + "\",\"name\":\"Edit Bay 2\"}");
        const std::optional<QString> secondToken = rig.server.readDeviceToken(StudioServer::DeviceItem::Staff);
        QVERIFY(secondToken && secondToken != firstToken);

        // A restart finds the pairing again.
        const StudioServer restarted(m.fake.platform, {});
        QVERIFY(restarted.staffPaired());
        QVERIFY(!restarted.adminDevicePaired());
        QCOMPARE(restarted.staffEmail(), u"jo@studio.test"_s);
    }

    void failedPairingLeavesTheMachineAsItWas_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Store::Status>("storeFailure");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<QString>("status");
        QTest::newRow("wrong password") << ServerRig::staffEmail << u"not it at all"_s << Store::success << false
                                        << u"Online admin email or password does not match."_s;
        QTest::newRow("the admin's login") << ServerRig::adminEmail << ServerRig::adminPassword << Store::success
                                           << false << u"Use the staff login ID and password created by the admin."_s;
        QTest::newRow("token not kept") << ServerRig::staffEmail << ServerRig::staffPassword
                                        << Store::interactionNotAllowed << false
                                        << u"Could not save this Mac's pairing token (-25308)."_s;
        QTest::newRow("server unreachable") << ServerRig::staffEmail << ServerRig::staffPassword << Store::success
                                            << true << u"Connection refused"_s;
    }

    void failedPairingLeavesTheMachineAsItWas()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(Store::Status, storeFailure);
        QFETCH(bool, offline);
        ServerRig rig;
        rig.machine.appendSamples(u"2026-12-05"_s, localTime(u"2026-12-05 08:00:00"_s), 2);
        if (storeFailure != Store::success)
            rig.machine.fake.secureStore.failWith(platform::fake::FakeSecureStore::Operation::Add, storeFailure);
        rig.studio.setOffline(offline);

        QVERIFY(!awaited(rig.server.pairStaff(email, password, u"Edit Bay 2"_s)));
        QTEST(rig.server.status(), "status");
        QVERIFY(!rig.server.staffPaired());
        QVERIFY(rig.server.staffEmail().isEmpty());
        QVERIFY(rig.machine.setting(u"studioDeviceUUID"_s).isEmpty());
        QVERIFY(offsetKeys(rig.machine.fake.settings).isEmpty());
    }

    void anIdentifierIsKeptOnlyOncePairingWorked()
    {
        ServerRig rig;
        rig.machine.fake.secureStore.failWith(platform::fake::FakeSecureStore::Operation::Add,
                                              Store::interactionNotAllowed);
        QVERIFY(!ServerRig::pairAsStaff(rig.machine));
        rig.machine.fake.secureStore.clearFailures();
        QVERIFY(ServerRig::pairAsStaff(rig.machine));
        // The server kept a registration for the first identifier that this
        // machine cannot use; the second is a new one.
        QCOMPARE(rig.studio.devices().size(), 2);
        QCOMPARE(rig.studio.devices()[1].uuid, rig.machine.setting(u"studioDeviceUUID"_s));
    }

    // Pairing again deletes the old token before it adds the new one: when
    // the add fails the machine holds none, and must not go on looking paired
    // while its uploads and check-ins find nothing to send with.
    void aFailedTokenReplaceLeavesTheMachineUnpaired()
    {
        ServerRig rig;
        StudioMachine &m = rig.machine;
        QVERIFY(ServerRig::pairAsStaff(m));
        QVERIFY(ServerRig::signInAsAdmin(m));
        m.fake.secureStore.failWith(platform::fake::FakeSecureStore::Operation::Add, Store::interactionNotAllowed);

        QVERIFY(!ServerRig::pairAsStaff(m));
        QCOMPARE(rig.server.status(), u"Could not save this Mac's pairing token (-25308)."_s);
        QVERIFY(!rig.server.staffPaired());
        QVERIFY(rig.server.adminDevicePaired());

        QVERIFY(!ServerRig::signInAsAdmin(m));
        QCOMPARE(rig.server.status(), u"Could not save this admin Mac's pairing token (-25308)."_s);
        QVERIFY(!rig.server.adminDevicePaired());

        // Once the store takes it, pairing again brings the machine back.
        m.fake.secureStore.clearFailures();
        QVERIFY(ServerRig::pairAsStaff(m));
        QVERIFY(rig.server.staffPaired());
    }

    void aTokenThatIsNotTextReadsAsUnpaired()
    {
        ServerRig rig;
        rig.machine.fake.secureStore.add({platform::AppIdentifier + u".staff-device"_s, u"paired-device"_s},
                                         QByteArray("\xff\xfe token", 8));
        QVERIFY(!StudioServer(rig.machine.fake.platform, {}).staffPaired());
    }

    void adminSignInRegistersThisMachine_data()
    {
        QTest::addColumn<QString>("computerName");
        QTest::addColumn<QString>("deviceName");
        QTest::newRow("named computer") << u"Owner's Studio Mac"_s << u"Owner's Studio Mac"_s;
        QTest::newRow("no name") << QString() << u"Primary Admin Mac"_s;
    }

    void adminSignInRegistersThisMachine()
    {
        QFETCH(QString, computerName);
        ServerRig rig;
        rig.machine.fake.host.name = computerName;
        awaited(rig.server.connectAdmin(u" Owner@Studio.Test\n"_s, ServerRig::adminPassword));
        QVERIFY(rig.server.adminConnected());
        QVERIFY(rig.server.adminDevicePaired());
        QCOMPARE(rig.machine.setting(u"studioServerAdminEmail"_s), ServerRig::adminEmail);
        QCOMPARE(rig.machine.setting(u"studioServerURL"_s), rig.studio.address());
        const QString uuid = rig.machine.setting(u"studioAdminDeviceUUID"_s);
        QVERIFY2(isUpperCaseVersion4Uuid(uuid), qPrintable(uuid));
        QCOMPARE(rig.server.status(), u"Connected · 1 paired Mac"_s);
        QCOMPARE(rig.server.devices().size(), 1);
        QTEST(rig.server.devices()[0].name, "deviceName");
        QCOMPARE(rig.server.staff().size(), 1);
        QCOMPARE(rig.server.staff()[0].email, ServerRig::staffEmail);
        QCOMPARE(devicePaths(rig.studio), QStringList({u"POST /api/auth/login"_s, u"POST /api/admin/device/pair"_s,
                                                      u"GET /api/staff"_s, u"GET /api/devices"_s}));

        // Every sign-in registers again, under the same identifier.
        QVERIFY(ServerRig::signInAsAdmin(rig.machine));
        QCOMPARE(rig.studio.devices().size(), 1);
        QCOMPARE(rig.machine.setting(u"studioAdminDeviceUUID"_s), uuid);
    }

    void aFailedSignInLeavesTheAdminOffline_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<Store::Status>("storeFailure");
        QTest::addColumn<QString>("status");
        QTest::newRow("a staff login") << ServerRig::staffEmail << ServerRig::staffPassword << Store::success
                                       << u"This is a staff account, not an admin account."_s;
        QTest::newRow("wrong password") << ServerRig::adminEmail << u"guess guess guess"_s << Store::success
                                        << u"Online admin email or password does not match."_s;
        QTest::newRow("registration not kept") << ServerRig::adminEmail << ServerRig::adminPassword
                                               << Store::duplicateItem
                                               << u"Could not save this admin Mac's pairing token (-25299)."_s;
    }

    void aFailedSignInLeavesTheAdminOffline()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(Store::Status, storeFailure);
        ServerRig rig;
        if (storeFailure != Store::success)
            rig.machine.fake.secureStore.failWith(platform::fake::FakeSecureStore::Operation::Add, storeFailure);
        QSignalSpy connected(&rig.server, &StudioServer::adminConnectedChanged);
        awaited(rig.server.connectAdmin(email, password));
        QTEST(rig.server.status(), "status");
        QVERIFY(!rig.server.adminConnected());
        QVERIFY(!rig.server.adminDevicePaired());
        QVERIFY(rig.server.devices().isEmpty());
        QVERIFY(rig.machine.setting(u"studioAdminDeviceUUID"_s).isEmpty());
        if (storeFailure == Store::success) {
            QVERIFY(connected.isEmpty());
            QVERIFY(rig.machine.setting(u"studioServerAdminEmail"_s).isEmpty());
        }
    }

    void adminOperationsWaitForTheSignIn()
    {
        ServerRig rig;
        QVERIFY(!awaited(rig.server.createStaff(u"Mo"_s, u"Bay 3"_s, u"mo@studio.test"_s, u"twelve chars!"_s)));
        QCOMPARE(rig.server.status(), u"Connect the server first."_s);
        awaited(rig.server.setRecording(1, false));
        QCOMPARE(rig.server.status(), u"Connect the server first."_s);
        awaited(rig.server.refresh());
        awaited(rig.server.loadActivity(1));
        QVERIFY(!rig.server.selectedDeviceID());
        QVERIFY(rig.studio.requests().isEmpty());
    }

    void newStaffAccountsJoinTheList()
    {
        ServerRig rig;
        QVERIFY(ServerRig::signInAsAdmin(rig.machine));
        QVERIFY(awaited(rig.server.createStaff(u"Mo"_s, u"Bay 3"_s, u"mo@studio.test"_s, u" twelve chars "_s)));
        // The reload that follows has the last word.
        QCOMPARE(rig.server.status(), u"Connected · 1 paired Mac"_s);
        QCOMPARE(rig.server.staff().size(), 2);
        QCOMPARE(rig.server.staff()[1].pcName, u"Bay 3"_s);
        QCOMPARE(rig.studio.requests()[4].body, QByteArray("{\"email\":\"mo@studio.test\",\"name\":\"Mo\","
                                                           "\"password\":\" twelve chars \",\"pc_name\":\"Bay 3\"}"));

        QVERIFY(!awaited(rig.server.createStaff(u"Mo"_s, u"Bay 3"_s, u"mo@studio.test"_s, u"twelve chars!"_s)));
        QCOMPARE(rig.server.status(), u"email_taken"_s);
    }

    void aFailedReloadKeepsBothLists()
    {
        ServerRig rig;
        QVERIFY(ServerRig::signInAsAdmin(rig.machine));
        rig.studio.addAccount(u"mo@studio.test"_s, u"twelve chars!"_s, u"staff"_s, u"Mo"_s);
        rig.studio.fail(u"GET /api/devices"_s, Fault::html500());
        awaited(rig.server.refresh());
        QCOMPARE(rig.server.status(), u"Server returned 500."_s);
        QCOMPARE(rig.server.staff().size(), 1);
        QCOMPARE(rig.server.devices().size(), 1);
    }

    void pausingAMachineIsRecordedOnTheServer()
    {
        ServerRig rig;
        const std::unique_ptr<StudioMachine> staffMachine = rig.anotherMachine();
        QVERIFY(ServerRig::pairAsStaff(*staffMachine));
        QVERIFY(ServerRig::signInAsAdmin(rig.machine));
        QCOMPARE(rig.server.status(), u"Connected · 2 paired Macs"_s);
        const QString staffUuid = staffMachine->setting(u"studioDeviceUUID"_s);
        const qint64 id = rig.studio.device(staffUuid)->id;

        awaited(rig.server.setRecording(id, false));
        QCOMPARE(rig.server.status(), u"Pause requested. Waiting for the staff Mac to check in."_s);
        QVERIFY(!rig.studio.device(staffUuid)->desiredRecording);
        QCOMPARE(rig.server.devices()[0].desiredRecording, 0);
        const StudioTestServer::Request pause = rig.studio.requests().at(rig.studio.requests().size() - 3);
        QCOMPARE(pause.path, u"/api/devices/%1/recording"_s.arg(id));
        QCOMPARE(pause.body, QByteArray("{\"recording\":false}"));

        awaited(rig.server.setRecording(id, true));
        QCOMPARE(rig.server.status(), u"Recording requested. Waiting for the staff Mac to check in."_s);
        QVERIFY(rig.studio.device(staffUuid)->desiredRecording);

        awaited(rig.server.setRecording(999, true));
        QCOMPARE(rig.server.status(), u"device_not_found"_s);
    }

    void activityIsAskedForByTheUtcDay()
    {
        ServerRig rig;
        QVERIFY(ServerRig::signInAsAdmin(rig.machine));
        // Half past midnight in Berlin is still the previous day in UTC.
        rig.machine.fake.clock.set(QDateTime(QDate(2026, 12, 6), QTime(0, 30), QTimeZone("Europe/Berlin")));
        awaited(rig.server.loadActivity(4));
        QCOMPARE(rig.server.selectedDeviceID(), std::optional<qint64>(4));
        QCOMPARE(rig.studio.requests().last().query, u"device_id=4&day=2026-12-05"_s);

        // A reload brings the selected machine's activity along.
        awaited(rig.server.refresh());
        QCOMPARE(devicePaths(rig.studio).last(), u"GET /api/activity?device_id=4&day=2026-12-05"_s);
    }

    void aLateActivityReplyForAnotherMachineIsDropped()
    {
        ServerRig rig;
        const std::unique_ptr<StudioMachine> staffMachine = rig.anotherMachine();
        QVERIFY(ServerRig::pairAsStaff(*staffMachine));
        staffMachine->appendSamples(u"2026-12-05"_s, localTime(u"2026-12-05 09:00:00"_s), 3);
        awaited(staffMachine->server->syncLocalLogs(staffMachine->logFolder()));
        QVERIFY(ServerRig::signInAsAdmin(rig.machine));
        const qint64 staffId = rig.studio.device(staffMachine->setting(u"studioDeviceUUID"_s))->id;
        const qint64 adminId = rig.studio.device(rig.machine.setting(u"studioAdminDeviceUUID"_s))->id;

        rig.studio.fail(u"GET /api/activity"_s, Fault::stall(300));
        QCoro::Task<> slow = rig.server.loadActivity(staffId);
        awaited(rig.server.loadActivity(adminId));
        awaited(std::move(slow));
        QCOMPARE(rig.server.selectedDeviceID(), std::optional<qint64>(adminId));
        QVERIFY(rig.server.events().isEmpty());

        awaited(rig.server.loadActivity(staffId));
        QCOMPARE(rig.server.events().size(), 3);
        QCOMPARE(rig.server.events()[2].windowTitle, u"Highlights v2"_s);
    }

    // Quitting while the server is slow to answer: the reload in flight ends
    // (its coroutine and reply are freed) rather than waiting for ever.
    void closingTheClientEndsTheRequestsInFlight()
    {
        ServerRig rig;
        QVERIFY(ServerRig::signInAsAdmin(rig.machine));
        rig.studio.fail(u"GET /api/staff"_s, Fault::stall(2000));
        bool ended = false;
        refreshThenMark(rig.server, ended);
        QTRY_COMPARE(rig.studio.requests().last().path, u"/api/staff"_s);

        rig.machine.server.reset();
        QVERIFY(ended);
    }
};

QTEST_GUILESS_MAIN(TestServerSession)
#include "TestServerSession.moc"
