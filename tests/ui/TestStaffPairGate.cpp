/*
 * Exercises the staff sign-in screen that pairs a Mac with the studio server, against a test
 * studio whose responses can be stalled. Each test launches an unpaired rig and builds the screen
 * on its tracker and server. It then types into fields found by object name and clicks the consent
 * box and connect button. Results are read from the screen's status label and busy flag, the
 * server's paired state and signal, the tracker's running flag, the fake settings store and the
 * login requests the studio received.
 */
#include "tests/ui/ScreenRig.h"
#include "tests/ui/ShownText.h"
#include "ui/StaffPairGate.h"
#include "ui/Tone.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using Fault = StudioTestServer::Fault;

class TestStaffPairGate : public QObject
{
    Q_OBJECT

private:
    // Owns the tracker, server, fake settings and test studio the screen works against.
    std::unique_ptr<ScreenRig> rig;
    std::unique_ptr<StaffPairGate> screen;

    // A blank name is allowed and exercises the screen's own default; a fresh screen replaces any
    // earlier one.
    void showScreen(const QString &computerName = u"Edit Bay 2"_s)
    {
        screen = std::make_unique<StaffPairGate>(*rig->tracker, *rig->server, computerName);
        screen->resize(880, 720);
        screen->show();
    }
    QLineEdit *field(const QString &name) const { return screen->findChild<QLineEdit *>(name); }
    QCheckBox *consent() const { return screen->findChild<QCheckBox *>(u"staffConsent"_s); }
    QPushButton *connectButton() const { return screen->findChild<QPushButton *>(u"staffConnect"_s); }
    QLabel *status() const { return screen->findChild<QLabel *>(u"staffStatus"_s); }

    // Consent is set directly rather than clicked, which leaves only the connect press to each
    // test. The server address is left as the screen filled it in.
    void fillIn(const QString &password = ScreenRig::staffPassword)
    {
        QTest::keyClicks(field(u"staffLogin"_s), ScreenRig::staffEmail);
        QTest::keyClicks(field(u"staffPassword"_s), password);
        consent()->setChecked(true);
    }
    int pairingRequests() const
    {
        int count = 0;
        // A bool adds as 0 or 1, so this counts only the login calls among everything the studio
        // received.
        for (const StudioTestServer::Request &request : rig->studio.requests())
            count += request.path == u"/api/auth/login"_s;
        return count;
    }

private Q_SLOTS:
    void init()
    {
        rig = std::make_unique<ScreenRig>();
        // Launched but not paired, so the screen starts with no server connection.
        rig->launch();
    }
    void cleanup()
    {
        screen.reset();
        rig.reset();
    }

    void showsTheSignInForm()
    {
        showScreen();
        QStringList labels;
        for (QLabel *label : screen->findChildren<QLabel *>())
            labels.append(label->text());
        // Each expected text must match one label exactly; the failure message names the text that
        // was missing.
        for (const QString &expected :
             {u"CORVANE STUDIO / STAFF MAC"_s, u"Connect your Mac"_s,
              u"Use the staff login ID and password created by the studio admin. This Mac will appear under your "
              "name in the admin dashboard after pairing and syncing."_s,
              u"Foreground app time, exposed window/document details and idle status are recorded. No typed content "
              "or screenshots. The local log queues offline and uploads to the studio server after pairing."_s})
            QVERIFY2(labels.contains(expected), qPrintable(expected));
        QCOMPARE(field(u"staffServerAddress"_s)->placeholderText(), u"Secure server address"_s);
        // The address field starts from the server the rig launched with.
        QCOMPARE(field(u"staffServerAddress"_s)->text(), rig->studio.address());
        QCOMPARE(field(u"staffLogin"_s)->placeholderText(), u"Staff login ID (email)"_s);
        QCOMPARE(field(u"staffPassword"_s)->placeholderText(), u"Staff password"_s);
        QCOMPARE(field(u"staffPassword"_s)->echoMode(), QLineEdit::Password);
        QCOMPARE(field(u"staffPcName"_s)->placeholderText(), u"This Mac's name"_s);
        QCOMPARE(field(u"staffPcName"_s)->text(), u"Edit Bay 2"_s);
        QCOMPARE(shownText(consent()->text()), u"I have been informed and agree to this Mac recording studio work activity."_s);
        QCOMPARE(shownText(connectButton()->text()), u"Connect this staff Mac"_s);
        QCOMPARE(shownText(screen->findChild<QPushButton *>(u"staffBack"_s)->text()), u"Back to admin setup"_s);
        QCOMPARE(status()->text(), u"Server not connected"_s);
    }

    void withoutAComputerNameProposesOfficeMac()
    {
        // An empty computer name falls back to the proposed default.
        showScreen(QString());
        QCOMPARE(field(u"staffPcName"_s)->text(), u"Office Mac"_s);
    }

    void typingTheAddressChangesTheClientsAddress()
    {
        showScreen();
        QLineEdit *address = field(u"staffServerAddress"_s);
        address->clear();
        QTest::keyClicks(address, u"https://studio.example"_s);
        // Every keystroke reaches the client at once, before any pairing.
        QCOMPARE(rig->server->serverURL(), u"https://studio.example"_s);
        // Only a successful pairing stores it.
        QCOMPARE(rig->fake.settings.value(u"studioServerURL"_s).toString(), rig->studio.address());
    }

    // The button waits for consent and every field; blanks count as typed.
    void connectNeedsConsentAndEveryField_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("pcName");
        QTest::addColumn<bool>("agreed");
        QTest::addColumn<bool>("enabled");

        QTest::newRow("all filled, agreed") << u"jo@studio.test"_s << u"secret"_s << u"Bay"_s << true << true;
        QTest::newRow("all filled, no consent") << u"jo@studio.test"_s << u"secret"_s << u"Bay"_s << false << false;
        QTest::newRow("no login") << QString() << u"secret"_s << u"Bay"_s << true << false;
        QTest::newRow("no password") << u"jo@studio.test"_s << QString() << u"Bay"_s << true << false;
        QTest::newRow("no name") << u"jo@studio.test"_s << u"secret"_s << QString() << true << false;
        // Two spaces count as a login, so the button is enabled for them.
        QTest::newRow("blank login") << u"  "_s << u"secret"_s << u"Bay"_s << true << true;
    }

    void connectNeedsConsentAndEveryField()
    {
        QFETCH(QString, login);
        QFETCH(QString, password);
        QFETCH(QString, pcName);
        QFETCH(bool, agreed);
        QFETCH(bool, enabled);

        showScreen();
        QVERIFY(!connectButton()->isEnabled());
        // Cleared first because the screen pre-fills the name; otherwise the no-name row would
        // still have one.
        field(u"staffPcName"_s)->clear();
        QTest::keyClicks(field(u"staffLogin"_s), login);
        QTest::keyClicks(field(u"staffPassword"_s), password);
        QTest::keyClicks(field(u"staffPcName"_s), pcName);
        if (agreed)
            QTest::mouseClick(consent(), Qt::LeftButton, {}, QPoint(8, 8));
        QCOMPARE(connectButton()->isEnabled(), enabled);
    }

    // While the server takes its time the button says so, and a second
    // press starts nothing.
    void twoQuickPressesPairOnce()
    {
        // Holds the login response back for 400 ms, long enough for the second press to land while
        // the first request is still open.
        rig->studio.fail(u"POST /api/auth/login"_s, Fault::stall(400));
        showScreen();
        fillIn();
        QSignalSpy paired(rig->server.get(), &StudioServer::staffPairedChanged);
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        QCOMPARE(shownText(connectButton()->text()), u"Connecting\u2026"_s);
        QVERIFY(!connectButton()->isEnabled());
        QVERIFY(screen->busy());
        QTest::mouseClick(connectButton(), Qt::LeftButton);

        // Waits up to ten seconds for the paired signal. The busy flag may clear a little after
        // it, hence the retrying check.
        QVERIFY(paired.wait(10'000));
        QTRY_VERIFY(!screen->busy());
        // Exactly one login request proves that the second press started nothing.
        QCOMPARE(pairingRequests(), 1);
        QCOMPARE(status()->text(), u"This Mac is paired. Activity will sync when online."_s);
        QCOMPARE(status()->palette().color(QPalette::WindowText), toneColour(Tone::Green));
        // On success the password is wiped, the tracker starts and the server address is saved to
        // settings.
        QCOMPARE(field(u"staffPassword"_s)->text(), QString());
        // The recorder's staff setup followed.
        QVERIFY(rig->tracker->running());
        QCOMPARE(rig->fake.settings.value(u"studioServerURL"_s).toString(), rig->studio.address());
    }

    void failedAttemptKeepsEverythingButThePassword()
    {
        showScreen();
        field(u"staffPcName"_s)->clear();
        QTest::keyClicks(field(u"staffPcName"_s), u"Grading Suite"_s);
        // A wrong password makes the studio refuse the login.
        fillIn(u"not jo's password"_s);
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        // Retried for up to ten seconds until the attempt ends.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->busy(), 10'000);

        QVERIFY(!rig->server->staffPaired());
        QVERIFY(!rig->tracker->running());
        // The exact error text is left to the server; the test only requires a new, non-default
        // message shown in orange.
        QVERIFY(!status()->text().isEmpty());
        QVERIFY(status()->text() != u"Server not connected"_s);
        QCOMPARE(status()->palette().color(QPalette::WindowText), toneColour(Tone::Orange));
        QCOMPARE(field(u"staffPassword"_s)->text(), QString());
        QCOMPARE(field(u"staffLogin"_s)->text(), ScreenRig::staffEmail);
        QCOMPARE(field(u"staffPcName"_s)->text(), u"Grading Suite"_s);
        QVERIFY(consent()->isChecked());
        QCOMPARE(shownText(connectButton()->text()), u"Connect this staff Mac"_s);
        QVERIFY(!connectButton()->isEnabled()); // until a password is typed again
    }

    // Pairing switches the window to the staff dashboard, which may take the
    // sign-in screen away before pairing returns: the setup still follows.
    void setupFollowsEvenWhenTheScreenIsGone()
    {
        // A shorter stall still leaves time to destroy the screen before the answer arrives.
        rig->studio.fail(u"POST /api/auth/login"_s, Fault::stall(200));
        showScreen();
        fillIn();
        QTest::mouseClick(connectButton(), Qt::LeftButton);
        // The screen is gone while the login is pending. The tracker and server, owned by the rig,
        // must still finish setup.
        screen.reset();
        QTRY_VERIFY_WITH_TIMEOUT(rig->tracker->running(), 10'000);
        QVERIFY(rig->server->staffPaired());
    }
};

QTEST_MAIN(TestStaffPairGate)
#include "TestStaffPairGate.moc"
