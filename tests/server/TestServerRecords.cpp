// Reading the server's records: strict types, the snake_case key rule, and
// when a machine counts as online.
#include "server/ServerReplies.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A device list of one device whose keys carry this JSON text, except that a
// row may give one key other text or drop it (nullopt).
QByteArray deviceList(const QByteArray &key = {}, const std::optional<QByteArray> &value = {})
{
    const QList<std::pair<QByteArray, QByteArray>> keys{
        {"id", "7"},          {"device_uuid", "\"A1\""},      {"name", "\"Edit Bay 2\""},
        {"last_seen_at", "\"2026-12-05 08:00:00\""},       {"enabled", "1"},
        {"desired_recording", "0"}, {"staff_id", "3"}, {"staff_name", "\"Jo\""}};
    QByteArrayList fields;
    for (const auto &[name, text] : keys) {
        if (name != key)
            fields.append('"' + name + "\":" + text);
        else if (value)
            fields.append('"' + name + "\":" + *value);
    }
    return "{\"devices\":[{" + fields.join(',') + "}]}";
}

} // namespace

class TestServerRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keysConvertFromSnakeCase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::newRow("two words") << u"pc_name"_s << u"pcName"_s;
        QTest::newRow("three words") << u"last_seen_at"_s << u"lastSeenAt"_s;
        QTest::newRow("only the letter after it") << u"device_UUID"_s << u"deviceUUID"_s;
        QTest::newRow("already camel case") << u"pcName"_s << u"pcName"_s;
        QTest::newRow("doubled underscore") << u"pc__name"_s << u"pcName"_s;
        QTest::newRow("leading and trailing stay") << u"_pc_name_"_s << u"_pcName_"_s;
        QTest::newRow("only underscores") << u"__"_s << u"__"_s;
    }

    void keysConvertFromSnakeCase()
    {
        QFETCH(QString, key);
        QTEST(ReplyFields::camelCase(key), "field");
    }

    void aDeviceListDecodesAsAWholeOrNotAtAll_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure"); // empty: decodes

        QTest::newRow("complete") << deviceList() << QString();
        QTest::newRow("without last seen") << deviceList("last_seen_at", std::nullopt) << QString();
        QTest::newRow("last seen null") << deviceList("last_seen_at", "null") << QString();
        QTest::newRow("without staff id") << deviceList("staff_id", std::nullopt) << QString();
        QTest::newRow("integer written as 7.0") << deviceList("id", "7.0") << QString();
        QTest::newRow("keys in camel case") << QByteArray("{\"devices\":[{\"id\":7,\"deviceUuid\":\"A1\",\"name\":\"Edit Bay 2\",\"enabled\":1,"
                                                 "\"desiredRecording\":0,\"staffName\":\"Jo\",\"extra\":[1,2]}]}") << QString();
        QTest::newRow("without staff name") << deviceList("staff_name", std::nullopt)
                                            << u"The server's reply could not be read: devices[0].staffName is missing."_s;
        QTest::newRow("staff name null") << deviceList("staff_name", "null")
                                         << u"The server's reply could not be read: devices[0].staffName is null."_s;
        QTest::newRow("id as text") << deviceList("id", "\"7\"")
                                    << u"The server's reply could not be read: devices[0].id is not an integer."_s;
        QTest::newRow("id with a fraction") << deviceList("id", "7.5")
                                            << u"The server's reply could not be read: devices[0].id is not an integer."_s;
        QTest::newRow("id past 64 bits") << deviceList("id", "9223372036854775808")
                                         << u"The server's reply could not be read: devices[0].id is not an integer."_s;
        QTest::newRow("last seen as a number") << deviceList("last_seen_at", "12")
                                               << u"The server's reply could not be read: devices[0].lastSeenAt is not a text."_s;
        QTest::newRow("a device that is no object") << QByteArray("{\"devices\":[7]}")
                                                    << u"The server's reply could not be read: devices[0] is not an object."_s;
        QTest::newRow("list missing") << QByteArray("{}")
                                      << u"The server's reply could not be read: devices is missing."_s;
        QTest::newRow("not an object") << QByteArray("[]")
                                       << u"The server's reply could not be read: it is not a JSON object."_s;
        QTest::newRow("HTML") << QByteArray("<html>ok</html>")
                              << u"The server's reply could not be read: illegal value."_s;
    }

    void aDeviceListDecodesAsAWholeOrNotAtAll()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        const ServerResult<DeviceResponse> reply = ReplyFields::decode<DeviceResponse>(body);
        QCOMPARE(reply.ok() ? QString() : reply.error().message, failure);
        if (reply.ok()) {
            QCOMPARE(reply.value().devices.size(), 1);
            QCOMPARE(reply.value().devices[0].id, 7);
            QCOMPARE(reply.value().devices[0].deviceUuid, u"A1"_s);
        }
    }

    void oneBadRowFailsTheWholeList()
    {
        const ServerResult<StaffResponse> reply = ReplyFields::decode<StaffResponse>(
            "{\"staff\":[{\"id\":1,\"name\":\"A\",\"pc_name\":\"a\",\"email\":\"a@x\",\"enabled\":1},"
            "{\"id\":2,\"name\":\"B\",\"pc_name\":\"b\",\"email\":\"b@x\",\"enabled\":true}]}");
        QVERIFY(!reply.ok());
        QCOMPARE(reply.error().message, u"The server's reply could not be read: staff[1].enabled is not an integer."_s);
    }

    void eventsAndEnvelopesReadEveryField()
    {
        const ServerResult<ActivityResponse> activity = ReplyFields::decode<ActivityResponse>(
            "{\"events\":[{\"event_id\":\"e1\",\"observed_at\":\"2026-12-05T08:00:00Z\",\"seconds\":1.5,"
            "\"app\":\"Final Cut Pro\",\"window_title\":\"Cut\",\"document_value\":\"Doc\","
            "\"project_label\":\"Ad\",\"state\":\"active\"}]}");
        QVERIFY(activity.ok());
        QCOMPARE(activity.value().events,
                 QList<RemoteEvent>({{u"e1"_s, u"2026-12-05T08:00:00Z"_s, 1.5, u"Final Cut Pro"_s, u"Cut"_s, u"Doc"_s,
                                      u"Ad"_s, u"active"_s}}));
        QVERIFY(!ReplyFields::decode<DeviceControlResponse>("{\"recording\":1}").ok());
        QVERIFY(!ReplyFields::decode<SyncResponse>("{\"accepted\":1}").ok());
        QCOMPARE(ReplyFields::decode<PairResponse>("{\"device_token\":\"t\"}").value().deviceToken, u"t"_s);
    }

    void onlineWhenSeenWithinNinetySeconds_data()
    {
        QTest::addColumn<QString>("lastSeenAt");
        QTest::addColumn<qint64>("secondsLater");
        QTest::addColumn<bool>("online");
        QTest::newRow("89 s") << u"2026-12-05 08:00:00"_s << qint64(89) << true;
        QTest::newRow("90 s") << u"2026-12-05 08:00:00"_s << qint64(90) << false;
        QTest::newRow("in the future") << u"2026-12-05 08:00:00"_s << qint64(-600) << true;
        // An hour that does not exist on local clocks of this test's zone.
        QTest::newRow("read in UTC") << u"2026-03-29 02:30:00"_s << qint64(10) << true;
        QTest::newRow("ISO form with T") << u"2026-12-05T08:00:00"_s << qint64(10) << false;
        QTest::newRow("no time") << u"yesterday"_s << qint64(10) << false;
    }

    void onlineWhenSeenWithinNinetySeconds()
    {
        QFETCH(QString, lastSeenAt);
        QFETCH(qint64, secondsLater);
        RemoteDevice device;
        device.lastSeenAt = lastSeenAt;
        const QDateTime seen(QDate::fromString(lastSeenAt.left(10), u"yyyy-MM-dd"_s),
                             QTime::fromString(lastSeenAt.mid(11), u"HH:mm:ss"_s), Qt::UTC);
        const QDateTime now = (seen.isValid() ? seen : QDateTime(QDate(2026, 12, 5), QTime(8, 0), Qt::UTC))
                                  .addSecs(secondsLater);
        QTEST(device.isOnline(now), "online");
        QVERIFY(!RemoteDevice().isOnline(now));
    }
};

QTEST_GUILESS_MAIN(TestServerRecords)
#include "TestServerRecords.moc"
