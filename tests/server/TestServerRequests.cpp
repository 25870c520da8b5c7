// The request layer against a real HTTPS server: which addresses it accepts,
// what goes on the wire, and the one line every failure becomes.
#include "server/ServerReplies.h"
#include "tests/server/ServerRig.h"

#include "tests/support/Awaited.h"
#include <QTest>

using namespace Qt::StringLiterals;
using Fault = StudioTestServer::Fault;

namespace {

const QJsonObject adminLogin{{u"email"_s, ServerRig::adminEmail}, {u"password"_s, ServerRig::adminPassword}};

ServerResult<LoginResponse> logIn(StudioServer &server)
{
    return awaited(
        server.request<LoginResponse>(u"/api/auth/login"_s, StudioServer::Method::Post, adminLogin, {}));
}

QString failureOf(const ServerResult<LoginResponse> &result)
{
    return result.ok() ? u"(succeeded)"_s : result.error().message;
}

} // namespace

class TestServerRequests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addressesAreCheckedBeforeAnyTraffic_data()
    {
        QTest::addColumn<QString>("address"); // %1: the test server's port
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https with port") << u"https://127.0.0.1:%1"_s << true;
        QTest::newRow("surrounding blanks and a newline") << u" \t https://127.0.0.1:%1 \n"_s << true;
        QTest::newRow("a base path, replaced by the route") << u"https://127.0.0.1:%1/studio/v1/"_s << true;
        QTest::newRow("http") << u"http://127.0.0.1:%1"_s << false;
        QTest::newRow("ftp") << u"ftp://127.0.0.1:%1"_s << false;
        QTest::newRow("upper-case scheme") << u"HTTPS://127.0.0.1:%1"_s << false;
        QTest::newRow("no scheme") << u"127.0.0.1:%1"_s << false;
        QTest::newRow("bare host name") << u"studio.example"_s << false;
        QTest::newRow("scheme without host") << u"https://"_s << false;
        QTest::newRow("scheme and path only") << u"https:/api"_s << false;
        QTest::newRow("user and password") << u"https://jo:secret@127.0.0.1:%1"_s << false;
        QTest::newRow("user only") << u"https://jo@127.0.0.1:%1"_s << false;
        QTest::newRow("empty user") << u"https://@127.0.0.1:%1"_s << false;
        QTest::newRow("query") << u"https://127.0.0.1:%1/?key=1"_s << false;
        QTest::newRow("empty query") << u"https://127.0.0.1:%1/?"_s << false;
        QTest::newRow("fragment") << u"https://127.0.0.1:%1/#top"_s << false;
        QTest::newRow("empty fragment") << u"https://127.0.0.1:%1#"_s << false;
        QTest::newRow("space in host") << u"https://studio example:%1"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    void addressesAreCheckedBeforeAnyTraffic()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        ServerRig rig;
        rig.server.setServerURL(address.contains(u"%1"_s) ? address.arg(rig.studio.address().section(u':', -1))
                                                          : address);
        const ServerResult<LoginResponse> result = logIn(rig.server);
        if (accepted) {
            QVERIFY2(result.ok(), qPrintable(failureOf(result)));
            QCOMPARE(rig.studio.requests().size(), 1);
            QCOMPARE(rig.studio.requests()[0].path, u"/api/auth/login"_s);
        } else {
            QCOMPARE(failureOf(result), u"Enter a valid HTTPS server address."_s);
            QCOMPARE(rig.studio.requests().size(), 0);
        }
    }

    void requestsCarryExactlyTheirHeadersAndBody()
    {
        ServerRig rig;
        const ServerResult<LoginResponse> login = logIn(rig.server);
        QVERIFY(login.ok());
        const ServerResult<StaffResponse> staff = awaited(rig.server.request<StaffResponse>(
            u"/api/staff"_s, StudioServer::Method::Get, std::nullopt, login.value().token));
        QVERIFY(staff.ok());

        const QList<StudioTestServer::Request> seen = rig.studio.requests();
        QCOMPARE(seen.size(), 2);
        const StudioTestServer::Request &post = seen[0];
        QCOMPARE(post.method, u"POST"_s);
        QVERIFY(!post.headers.contains(u"authorization"_s));
        QCOMPARE(post.headers.value(u"accept"_s), u"application/json"_s);
        QCOMPARE(post.headers.value(u"content-type"_s), u"application/json"_s);
        QCOMPARE(post.body, QByteArray("{\"email\":\"" + ServerRig::adminEmail.toUtf8() + "\",\"password\":\""
                                       + ServerRig::adminPassword.toUtf8() + "\"}"));

        const StudioTestServer::Request &get = seen[1];
        QCOMPARE(get.method, u"GET"_s);
        QCOMPARE(get.headers.value(u"authorization"_s), u"Bearer "_s + login.value().token);
        QCOMPARE(get.headers.value(u"accept"_s), u"application/json"_s);
        QVERIFY(!get.headers.contains(u"content-type"_s));
        QVERIFY(get.body.isEmpty());
    }

    void failuresBecomeOneLine_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("401 invalid_credentials")
            << Fault::apiError(401, "invalid_credentials") << u"Online admin email or password does not match."_s;
        QTest::newRow("429 try_later")
            << Fault::apiError(429, "try_later")
            << u"Too many sign-in attempts. Wait 15 minutes before trying again."_s;
        QTest::newRow("the code decides, not the status")
            << Fault::apiError(400, "try_later")
            << u"Too many sign-in attempts. Wait 15 minutes before trying again."_s;
        QTest::newRow("any other code as sent") << Fault::apiError(403, "device_disabled") << u"device_disabled"_s;
        QTest::newRow("error with more keys")
            << Fault::reply(409, "{\"error\":\"email_taken\",\"detail\":7}") << u"email_taken"_s;
        QTest::newRow("500 with HTML") << Fault::html500() << u"Server returned 500."_s;
        QTest::newRow("429 without a code") << Fault::reply(429, "", "text/plain") << u"Server returned 429."_s;
        QTest::newRow("other JSON") << Fault::reply(502, "{\"message\":\"down\"}") << u"Server returned 502."_s;
        QTest::newRow("error code not a text") << Fault::reply(400, "{\"error\":42}") << u"Server returned 400."_s;
        QTest::newRow("empty error code") << Fault::reply(418, "{\"error\":\"\"}") << u"Server returned 418."_s;
        QTest::newRow("2xx without a required key")
            << Fault::reply(200, "{\"token\":\"t\"}") << u"The server's reply could not be read: role is missing."_s;
        QTest::newRow("2xx with a wrong type")
            << Fault::reply(201, "{\"token\":\"t\",\"role\":[\"admin\"]}")
            << u"The server's reply could not be read: role is not a text."_s;
        QTest::newRow("2xx with HTML")
            << Fault::reply(200, "<html>fine</html>", "text/html")
            << u"The server's reply could not be read: illegal value."_s;
        QTest::newRow("2xx far too large") << Fault::huge(qint64(1) << 34) << u"The server's reply is too large."_s;
    }

    void failuresBecomeOneLine()
    {
        QFETCH(Fault, fault);
        ServerRig rig;
        rig.studio.fail(u"POST /api/auth/login"_s, fault);
        QTEST(failureOf(logIn(rig.server)), "message");
    }

    void transportFailuresCarryTheirDescription()
    {
        ServerRig rig(std::chrono::milliseconds(500), std::chrono::milliseconds(1500));

        rig.studio.fail(u"*"_s, Fault::stall(1500));
        QCOMPARE(failureOf(logIn(rig.server)), u"The server did not answer in time."_s);

        // Never quiet for long enough to time out, and never done: a byte
        // every 200 ms of a reply that would take seconds.
        rig.studio.fail(u"*"_s, Fault::trickle(200));
        QCOMPARE(failureOf(logIn(rig.server)), u"The server did not answer in time."_s);

        rig.studio.setOffline(true);
        QCOMPARE(failureOf(logIn(rig.server)), u"Connection refused"_s);
        rig.studio.setOffline(false);
        QVERIFY(logIn(rig.server).ok());

        // A connection closed after the headers, or before any reply (which
        // Qt sends again by itself, so here every time), fails in the
        // transport's own words.
        for (const Fault &cut : {Fault::drop(), Fault::hangUp(), Fault::reset()}) {
            rig.studio.setFaultPlan([cut](const QString &) { return cut; });
            const ServerResult<LoginResponse> closed = logIn(rig.server);
            QVERIFY(!closed.ok());
            QVERIFY2(!closed.error().message.isEmpty() && !closed.error().message.startsWith(u"Server returned"_s),
                     qPrintable(closed.error().message));
        }
    }

    void aServerOutsideTheTrustedAuthoritiesIsRefused()
    {
        ServerRig rig;
        StudioServer untrusting(rig.machine.fake.platform, {});
        const QString failure = failureOf(logIn(untrusting));
        QVERIFY2(failure.contains(u"certificate"_s, Qt::CaseInsensitive), qPrintable(failure));
        QCOMPARE(rig.studio.requests().size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestServerRequests)
#include "TestServerRequests.moc"
