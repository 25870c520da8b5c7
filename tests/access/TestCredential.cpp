/*
 * Checks that a Credential survives a trip through its JSON form and that bad JSON fails as a
 * value. toJson gives one line of JSON, and fromJson gives back a result that holds either the
 * credential or an error. Data-driven rows give each damaged input the exact error text it must
 * produce.
 */
#include "access/Credential.h"
#include "tests/support/SingleQuotedJson.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

class TestCredential : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jsonRoundTripKeepsEveryField()
    {
        // 0xfb 0xff 0xbf 0xfe encodes as "+/+//g==": both non-alphanumeric
        // base64 characters and "=" fill must come back intact.
        const QByteArray awkward = QByteArray::fromHex("fbffbffe");
        // The third value must be the 4-byte digest: the check below needs its base64 to be
        // followed directly by a closing quote. The rounds value is the largest a quint32 holds,
        // so a reader that caps or overflows it would fail the comparison.
        const Credential credential{u"admin@studio.example"_s, awkward + QByteArray(28, '\x01'), awkward,
                                    4294967295u};
        const QByteArray encoded = credential.toJson();
        // The JSON must come out compact, with no line feed anywhere in it.
        QVERIFY(!encoded.contains('\n'));
        QVERIFY(encoded.contains(json("'digest':'+/+//g=='")));

        const QJsonObject object = QJsonDocument::fromJson(encoded).object();
        // QJsonObject::keys() returns the names sorted, so this checks that there are exactly
        // these four members and no others.
        QCOMPARE(object.keys(), (QStringList{u"digest"_s, u"email"_s, u"rounds"_s, u"salt"_s}));
        // Rounds must be a JSON number, not a string; a double holds every quint32 exactly.
        QVERIFY(object.value("rounds"_L1).isDouble());

        const auto decoded = Credential::fromJson(encoded);
        QVERIFY(decoded.ok());
        QCOMPARE(decoded.value(), credential);
    }

    void readerAcceptsAnEscapedSolidus()
    {
        // In JSON, "\/" is an escaped "/", so the salt decodes to the same four bytes as in the
        // round trip above. The keys are also out of their written order.
        const auto decoded = Credential::fromJson(
            json("{'rounds':210000,'email':'a@b.example','salt':'+\\/+\\/\\/g==','digest':'AAEC'}"));
        QVERIFY(decoded.ok());
        QCOMPARE(decoded.value().salt, QByteArray::fromHex("fbffbffe"));
        QCOMPARE(decoded.value().digest, QByteArray::fromHex("000102"));
        QCOMPARE(decoded.value().rounds, 210000u);
    }

    void damagedJsonIsADecodingError_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("description");
        // Absent members give the first message; members that are present but of the wrong type,
        // range or alphabet give the second.
        const QString missing = u"The data couldn't be read because it is missing."_s;
        const QString malformed = u"The data couldn't be read because it isn't in the correct format."_s;

        QTest::newRow("no rounds") << json("{'email':'a@b.c','salt':'AA==','digest':'AA=='}") << missing;
        QTest::newRow("no email") << json("{'rounds':1,'salt':'AA==','digest':'AA=='}") << missing;
        QTest::newRow("no salt") << json("{'email':'a@b.c','rounds':1,'digest':'AA=='}") << missing;
        QTest::newRow("rounds as text") << json("{'email':'a@b.c','salt':'AA==','digest':'AA==','rounds':'1'}")
            << malformed;
        QTest::newRow("negative rounds") << json("{'email':'a@b.c','salt':'AA==','digest':'AA==','rounds':-1}")
            << malformed;
        QTest::newRow("fractional rounds") << json("{'email':'a@b.c','salt':'AA==','digest':'AA==','rounds':1.5}")
            << malformed;
        // One past the largest quint32, so this row fails if rounds is narrowed without a range
        // check.
        QTest::newRow("rounds past 32 bits") << json("{'email':'a@b.c','salt':'AA==','digest':'AA==','rounds':4294967296}")
            << malformed;
        QTest::newRow("email as number") << json("{'email':7,'salt':'AA==','digest':'AA==','rounds':1}") << malformed;
        QTest::newRow("salt not base64") << json("{'email':'a@b.c','salt':'A*A=','digest':'AA==','rounds':1}")
            << malformed;
        // The URL-safe base64 alphabet ('-' and '_') is rejected, not converted.
        QTest::newRow("digest url-safe base64") << json("{'email':'a@b.c','salt':'AA==','digest':'-_8=','rounds':1}")
            << malformed;
        // Text that is not an object at all, including an empty input, counts as malformed, not
        // missing.
        QTest::newRow("not JSON") << "local-admin"_ba << malformed;
        QTest::newRow("an array") << "[1,2]"_ba << malformed;
        QTest::newRow("empty") << QByteArray() << malformed;
    }
    void damagedJsonIsADecodingError()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, description);
        const auto decoded = Credential::fromJson(data);
        QVERIFY(!decoded.ok());
        QCOMPARE(decoded.error().text(), description);
    }
};

QTEST_GUILESS_MAIN(TestCredential)
#include "TestCredential.moc"
