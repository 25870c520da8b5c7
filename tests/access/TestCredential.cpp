#include "access/Credential.h"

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
        const Credential credential{u"admin@studio.example"_s, awkward + QByteArray(28, '\x01'), awkward,
                                    4294967295u};
        const QByteArray json = credential.toJson();
        QVERIFY(!json.contains('\n'));
        QVERIFY(json.contains("\"digest\":\"+/+//g==\""));

        const QJsonObject object = QJsonDocument::fromJson(json).object();
        QCOMPARE(object.keys(), (QStringList{u"digest"_s, u"email"_s, u"rounds"_s, u"salt"_s}));
        QVERIFY(object.value("rounds"_L1).isDouble());

        const auto decoded = Credential::fromJson(json);
        QVERIFY(decoded.ok());
        QCOMPARE(decoded.value(), credential);
    }

    void readerAcceptsAnEscapedSolidus()
    {
        const auto decoded = Credential::fromJson(
            R"({"rounds":210000,"email":"a@b.example","salt":"+\/+\/\/g==","digest":"AAEC"})"_ba);
        QVERIFY(decoded.ok());
        QCOMPARE(decoded.value().salt, QByteArray::fromHex("fbffbffe"));
        QCOMPARE(decoded.value().digest, QByteArray::fromHex("000102"));
        QCOMPARE(decoded.value().rounds, 210000u);
    }

    void damagedJsonIsADecodingError_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("description");
        const QString missing = u"The data couldn't be read because it is missing."_s;
        const QString malformed = u"The data couldn't be read because it isn't in the correct format."_s;

        QTest::newRow("no rounds") << R"({"email":"a@b.c","salt":"AA==","digest":"AA=="})"_ba << missing;
        QTest::newRow("no email") << R"({"rounds":1,"salt":"AA==","digest":"AA=="})"_ba << missing;
        QTest::newRow("no salt") << R"({"email":"a@b.c","rounds":1,"digest":"AA=="})"_ba << missing;
        QTest::newRow("rounds as text") << R"({"email":"a@b.c","salt":"AA==","digest":"AA==","rounds":"1"})"_ba << malformed;
        QTest::newRow("negative rounds") << R"({"email":"a@b.c","salt":"AA==","digest":"AA==","rounds":-1})"_ba << malformed;
        QTest::newRow("fractional rounds") << R"({"email":"a@b.c","salt":"AA==","digest":"AA==","rounds":1.5})"_ba << malformed;
        QTest::newRow("rounds past 32 bits") << R"({"email":"a@b.c","salt":"AA==","digest":"AA==","rounds":4294967296})"_ba << malformed;
        QTest::newRow("email as number") << R"({"email":7,"salt":"AA==","digest":"AA==","rounds":1})"_ba << malformed;
        QTest::newRow("salt not base64") << R"({"email":"a@b.c","salt":"A*A=","digest":"AA==","rounds":1})"_ba << malformed;
        QTest::newRow("digest url-safe base64") << R"({"email":"a@b.c","salt":"AA==","digest":"-_8=","rounds":1})"_ba << malformed;
        QTest::newRow("not JSON") << "local-admin"_ba << malformed;
        QTest::newRow("an array") << "[1,2]"_ba << malformed;
        QTest::newRow("empty") << QByteArray() << malformed;
    }
    void damagedJsonIsADecodingError()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, description);
        const auto decoded = Credential::fromJson(json);
        QVERIFY(!decoded.ok());
        QCOMPARE(decoded.error().text(), description);
    }
};

QTEST_GUILESS_MAIN(TestCredential)
#include "TestCredential.moc"
