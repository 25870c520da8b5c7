#include "recording/ContextPrivacy.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestContextPrivacy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void display_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("credentials, query, fragment") << u"https://anna:secret@studio.example:8443/clients/a?token=abc#top"_s
                                                       << u"https://studio.example:8443/clients/a"_s;
        QTest::newRow("capital scheme keeps its spelling") << u"HTTP://Example.com/Path?q=1"_s << u"HTTP://Example.com/Path"_s;
        QTest::newRow("mixed-case https") << u"hTTpS://example.com#frag"_s << u"hTTpS://example.com"_s;
        QTest::newRow("surrounding white space") << u"  \n https://example.com/a?x=1 \t"_s << u"https://example.com/a"_s;
        QTest::newRow("ipv6 host with port") << u"http://u@[::1]:80/x?y"_s << u"http://[::1]:80/x"_s;
        QTest::newRow("query straight after host") << u"https://example.com?session=1"_s << u"https://example.com"_s;
        QTest::newRow("white space before a cut query") << u"https://a.b/x ?q=1"_s << u"https://a.b/x"_s;
        QTest::newRow("line break before a cut fragment") << u"https://studio.example/a \n#top"_s << u"https://studio.example/a"_s;
        QTest::newRow("file address only trimmed") << u" file:///Users/a/b.fcpbundle?x "_s << u"file:///Users/a/b.fcpbundle?x"_s;
        QTest::newRow("no host only trimmed") << u"http:/path?q=1"_s << u"http:/path?q=1"_s;
        QTest::newRow("empty host only trimmed") << u"https://?q=1"_s << u"https://?q=1"_s;
        QTest::newRow("other scheme") << u"ftp://user:pw@host/x?y"_s << u"ftp://user:pw@host/x?y"_s;
        QTest::newRow("plain title") << u"  Wedding edit — Final Cut Pro  "_s << u"Wedding edit — Final Cut Pro"_s;
        QTest::newRow("title with a colon") << u"Re: invoice?"_s << u"Re: invoice?"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void display()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ContextPrivacy::display(text), shown);
        // Shown text is filtered again wherever it is exported or uploaded.
        QCOMPARE(ContextPrivacy::display(shown), shown);
    }
};

QTEST_GUILESS_MAIN(TestContextPrivacy)
#include "TestContextPrivacy.moc"
