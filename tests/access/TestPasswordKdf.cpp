/*
 * Pins PasswordKDF::derive to fixed known answers and checks that its output is always 32 bytes.
 * It also checks that each input (password, salt and rounds) changes the digest and that zero
 * rounds comes back as an error value. PasswordKDF::matches is tested to be equal exactly when
 * both bytes and lengths agree, in either argument order.
 */
#include "access/PasswordKDF.h"

#include <QTest>

using namespace Qt::StringLiterals;

using PasswordKDF::derive;

namespace {

QByteArray unhex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// Ends the whole test run with qFatal if derive fails. A failed derivation then cannot be mistaken
// for a digest mismatch.
QByteArray digestOf(const QString &password, const QByteArray &salt, quint32 rounds = PasswordKDF::defaultRounds)
{
    const auto result = derive(password, salt, rounds);
    if (!result.ok())
        qFatal("derive failed: %s", qPrintable(result.error().text()));
    return result.value();
}

} // namespace

class TestPasswordKdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void knownAnswers_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<quint32>("rounds");
        QTest::addColumn<QByteArray>("expected");

        // RFC 7914 section 11 (64-byte keys).
        QTest::newRow("rfc7914 passwd/salt/1") << u"passwd"_s << "salt"_ba << 1u
            << unhex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                     "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        // Only the first 32 bytes of this 64-byte key are compared, as knownAnswers explains.
        QTest::newRow("rfc7914 Password/NaCl/80000") << u"Password"_s << "NaCl"_ba << 80000u
            << unhex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                     "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
        // The RFC 6070 inputs, as widely published for HMAC-SHA256.
        QTest::newRow("password/salt/1") << u"password"_s << "salt"_ba << 1u
            << unhex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QTest::newRow("password/salt/2") << u"password"_s << "salt"_ba << 2u
            << unhex("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("password/salt/4096") << u"password"_s << "salt"_ba << 4096u
            << unhex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        // This expected key is 40 bytes long, so its first 32 bytes are compared.
        QTest::newRow("long password and salt") << u"passwordPASSWORDpassword"_s
            << "saltSALTsaltSALTsaltSALTsaltSALTsalt"_ba << 4096u
            << unhex("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
        // The u""_s literal keeps the NUL because it takes the literal's full length. The salt
        // gets its length, 5, passed explicitly. The expected value is 16 bytes, so it is compared
        // against a 16-byte prefix.
        QTest::newRow("embedded NUL, no terminator") << u"pass\0word"_s << QByteArray("sa\0lt", 5) << 4096u
            << unhex("89b69d0516f829893c696226650a8687");
        // Computed with a separate PBKDF2 written over Python's hmac module.
        QTest::newRow("empty password") << QString() << "salt"_ba << 1000u
            << unhex("94fb56af3ea22e5d3ed1b054085b136ca301b75d8b406c802c489479f27387c6");
        QTest::newRow("empty salt") << u"password"_s << QByteArray() << 1000u
            << unhex("26939681d19995a2cefb7b90d13e1343f09b30f0abbd07416a23b9bc3c5b3536");
        // Together with the next row, this fixes that the password becomes UTF-8 bytes without
        // Unicode normalisation, so the composed and decomposed forms give different digests.
        QTest::newRow("e acute is two UTF-8 bytes") << u"caf\u00e9"_s << "salt"_ba << 1000u
            << unhex("5396cb973d99ae225f9113732d095024ed7f033f3b1b47bcd3b58b3f7ed5f73d");
        QTest::newRow("decomposed e acute is not normalised") << u"cafe\u0301"_s << "salt"_ba << 1000u
            << unhex("440ad62883e1036a2f63827e1a4b7bec478a5aa5563afe4ae95e8a5163c2f738");
    }
    void knownAnswers()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        QFETCH(quint32, rounds);
        QFETCH(QByteArray, expected);
        const QByteArray digest = digestOf(password, salt, rounds);
        QCOMPARE(digest.size(), 32);
        // PBKDF2 output comes in blocks: the first 32 bytes of a longer published
        // key are the whole of ours, and a shorter one is a prefix of ours.
        const qsizetype compared = qMin(expected.size(), digest.size());
        // The comparison is done as hex so that a failure prints readable digests.
        QCOMPARE(digest.left(compared).toHex(), expected.left(compared).toHex());
    }

    void everyInputChangesTheDigest()
    {
        const QByteArray salt = unhex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
        QByteArray otherSalt = salt;
        // The salt's last byte was 0xff, so only that one byte changes.
        otherSalt[31] = char(0xfe);
        const QByteArray digest = digestOf(u"correct horse battery"_s, salt);

        // The same inputs must give the same digest each time.
        QCOMPARE(digestOf(u"correct horse battery"_s, salt), digest);
        QVERIFY(digestOf(u"correct horse battery"_s, otherSalt) != digest);
        // One round fewer than the default must already change the digest.
        QVERIFY(digestOf(u"correct horse battery"_s, salt, 209999) != digest);
        // Leading and trailing spaces are part of the password and are never trimmed.
        QVERIFY(digestOf(u" correct horse battery"_s, salt) != digest);
        QVERIFY(digestOf(u"correct horse battery "_s, salt) != digest);
    }

    void zeroRoundsFailsAsAValue()
    {
        const auto result = derive(u"password"_s, "salt"_ba, 0);
        QVERIFY(!result.ok());
        QCOMPARE(result.error().domain, u"PasswordKDF"_s);
        // The text pins both how the error is worded and the error code it carries.
        QCOMPARE(result.error().text(), u"The operation could not be completed. (PasswordKDF error -4300.)"_s);
    }

    void matches_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        const QByteArray digest = unhex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
        QByteArray lastByteDiffers = digest;
        // Flipping one low bit in the last byte catches a comparison that stops before the end.
        lastByteDiffers[31] = char(lastByteDiffers[31] ^ 0x01);
        QByteArray firstByteDiffers = digest;
        firstByteDiffers[0] = char(firstByteDiffers[0] ^ 0x80);

        QTest::newRow("same 32 bytes") << digest << QByteArray(digest) << true;
        // Two empty inputs count as equal.
        QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
        // A prefix is not a match, even though every byte it has agrees.
        QTest::newRow("32 against 31") << digest << digest.left(31) << false;
        QTest::newRow("last byte differs") << digest << lastByteDiffers << false;
        QTest::newRow("first byte differs") << digest << firstByteDiffers << false;
    }
    void matches()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QCOMPARE(PasswordKDF::matches(a, b), equal);
        // Both argument orders are checked, so a comparison that loops over only one side's length
        // shows up.
        QCOMPARE(PasswordKDF::matches(b, a), equal);
    }
};

QTEST_GUILESS_MAIN(TestPasswordKdf)
#include "TestPasswordKdf.moc"
