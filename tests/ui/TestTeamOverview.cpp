// The team overview on the admin's dashboard against the test studio over
// TLS: the online sign-in, staff accounts, the staff Macs and their day.
#include "recording/IsoTime.h"
#include "tests/support/SampleMaker.h"
#include "tests/ui/DashboardRig.h"
#include "tests/ui/ListColumn.h"
#include "tests/ui/StudioTeam.h"
#include "ui/ListRow.h"
#include "ui/RemoteDeviceRow.h"
#include "ui/Tile.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The dashboard of the studio's admin Mac, on its Team Overview page.
struct AdminMac : DashboardRig
{
    // Hands the test studio to the dashboard rig and opens the Team Overview page before any test
    // step.
    explicit AdminMac(const StudioTeam &team) : DashboardRig({.studio = &team.studio})
    {
        openPage(u"Team Overview"_s);
    }

    void signIn(const QString &password)
    {
        // The email field is pre-filled, so it is cleared before the admin's login is typed.
        auto *email = find<QLineEdit>(u"remote.adminEmail"_s);
        email->clear();
        QTest::keyClicks(email, StudioTeam::adminEmail);
        type(u"remote.adminPassword"_s, password);
        click(u"remote.connect"_s);
    }

    bool signedIn()
    {
        signIn(StudioTeam::adminPassword);
        // Signs in with the right password and waits, with qWaitFor's default timeout, until the
        // server reports the admin connected and the sign-in form has gone. Returns false if that
        // never happens.
        return QTest::qWaitFor([this] { return server->adminConnected() && !find<QWidget>(u"remote.adminEmail"_s)->isVisible(); });
    }

    QWidget *deviceRow(const QString &name) const
    {
        for (RemoteDeviceRow *row : dashboard->findChildren<RemoteDeviceRow *>()) {
            if (row->isVisible() && row->findChild<QPushButton *>(u"remote.device.select"_s)->accessibleName() == name)
                return row;
        }
        return nullptr;
    }
};

} // namespace

class TestTeamOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signingIn_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("connects");
        QTest::newRow("the online admin") << StudioTeam::adminPassword << true;
        QTest::newRow("a wrong password") << u"not the password"_s << false;
    }
    void signingIn()
    {
        QFETCH(QString, password);
        QFETCH(bool, connects);
        StudioTeam team;
        AdminMac admin(team);
        auto *connect = admin.find<QPushButton>(u"remote.connect"_s);
        // The button may still be busy or relabelling at the start, so its idle text is awaited
        // first.
        QTRY_COMPARE(connect->text(), u"Connect server"_s);
        QCOMPARE(admin.find<QLineEdit>(u"remote.adminEmail"_s)->text(), u"owner@studio.corvane.example"_s);
        // The email is pre-filled but the password is empty, so connect stays disabled.
        QVERIFY(!connect->isEnabled()); // no password yet
        admin.signIn(password);
        // The button switches to its busy label at once, before any reply.
        QCOMPARE(connect->text(), u"Connecting…"_s);
        QVERIFY(!connect->isEnabled());

        auto *status = admin.find<QLabel>(u"remote.status"_s);
        // Either outcome ends with the idle label back.
        QTRY_VERIFY(connect->text() == u"Connect server"_s);
        QCOMPARE(admin.server->adminConnected(), connects);
        // The password is wiped after both success and failure; the email stays.
        QCOMPARE(admin.find<QLineEdit>(u"remote.adminPassword"_s)->text(), QString());
        QCOMPARE(admin.find<QLineEdit>(u"remote.adminEmail"_s)->text(), StudioTeam::adminEmail);
        // The status label mirrors the server's own status text, and its tone property is green
        // only for a successful connection.
        QTRY_COMPARE(status->text(), admin.server->status());
        QCOMPARE(status->property("tone").toString(), connects ? u"green"_s : u"orange"_s);
        if (connects) {
            // The admin's own Mac registers itself at every sign-in.
            QTRY_COMPARE(admin.find<QLabel>(u"remote.summary"_s)->text(), u"2 staff · 1 paired Macs"_s);
            // The staff list fills from the studio's accounts only after sign-in.
            QCOMPARE(column(admin.find<QListView>(u"remote.staff"_s)), (QStringList{u"Jo"_s, u"Mia"_s}));
        }
    }

    void staffFormBeforeSigningIn()
    {
        StudioTeam team;
        AdminMac admin(team);
        // Before sign-in, every staff field and the create button are disabled.
        for (const QString &field : {u"remote.staffName"_s, u"remote.pcName"_s, u"remote.staffEmail"_s,
                                     u"remote.staffPassword"_s})
            QVERIFY2(!admin.find<QLineEdit>(field)->isEnabled(), qPrintable(field));
        QVERIFY(!admin.find<QPushButton>(u"remote.createStaff"_s)->isEnabled());
    }

    void creatingAStaffAccount_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("created");
        // The password length decides whether create is enabled. "elevenchars" has 11 characters
        // and leaves the button disabled; "twelve chars", counting the space, has 12.
        QTest::newRow("11 characters") << u"sam@studio.test"_s << u"elevenchars"_s << false << false;
        QTest::newRow("12 characters") << u"sam@studio.test"_s << u"twelve chars"_s << true << true;
        // A login that already exists passes the form, but the studio refuses it.
        QTest::newRow("login taken") << StudioTeam::jo.email << u"twelve chars"_s << true << false;
    }
    void creatingAStaffAccount()
    {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        QFETCH(bool, created);
        StudioTeam team;
        AdminMac admin(team);
        QVERIFY(admin.signedIn());
        admin.type(u"remote.staffName"_s, u"Sam"_s);
        admin.type(u"remote.pcName"_s, u"Edit Bay 3"_s);
        admin.type(u"remote.staffEmail"_s, email);
        admin.type(u"remote.staffPassword"_s, password);
        auto *create = admin.find<QPushButton>(u"remote.createStaff"_s);
        // Retried because the button's state follows the typed fields.
        QTRY_COMPARE(create->isEnabled(), enabled);
        if (!enabled)
            return;

        // Revealing shows the password in clear and flips the toggle's accessible name to its hide
        // action.
        admin.click(u"remote.revealStaffPassword"_s);
        QCOMPARE(admin.find<QLineEdit>(u"remote.staffPassword"_s)->echoMode(), QLineEdit::Normal);
        QCOMPARE(admin.find<QToolButton>(u"remote.revealStaffPassword"_s)->accessibleName(),
                 u"Hide staff password"_s);
        admin.click(u"remote.createStaff"_s);
        // The busy label shows while the request runs, and the idle label returns once the studio
        // answers.
        QCOMPARE(create->text(), u"Creating…"_s);
        QTRY_COMPARE(create->text(), u"Create staff account"_s);
        // The password is cleared whatever the outcome.
        QCOMPARE(admin.find<QLineEdit>(u"remote.staffPassword"_s)->text(), QString());
        // A failed creation keeps the details for correction.
        for (const QString &field : {u"remote.staffName"_s, u"remote.pcName"_s, u"remote.staffEmail"_s})
            QCOMPARE(admin.find<QLineEdit>(field)->text().isEmpty(), created);
        // The new name appears in the staff list only when the studio created the account.
        QTRY_COMPARE(column(admin.find<QListView>(u"remote.staff"_s)).contains(u"Sam"_s), created);
    }

    void staffMacsAndTheirRecordingRequests()
    {
        StudioTeam team;
        // Two staff Macs are paired before the admin signs in; with the admin's own Mac that makes
        // three.
        const std::unique_ptr<StudioMachine> editBay = team.pairedMac(StudioTeam::jo, u"Edit Bay 2"_s);
        const std::unique_ptr<StudioMachine> grading = team.pairedMac(StudioTeam::mia, u"Grading Suite"_s);
        QVERIFY(editBay && grading);
        AdminMac admin(team);
        QVERIFY(admin.signedIn());
        QTRY_COMPARE(admin.find<QLabel>(u"remote.summary"_s)->text(), u"2 staff · 3 paired Macs"_s);

        QWidget *bay = nullptr;
        // Rows arrive asynchronously, so the lookup is retried until the row exists.
        QTRY_VERIFY((bay = admin.deviceRow(u"Edit Bay 2"_s)));
        // A newly paired Mac is asked to record, so its button offers Pause.
        QCOMPARE(bay->findChild<QLabel *>(u"remote.device.request"_s)->text(), u"Recording requested"_s);
        QCOMPARE(bay->findChild<QPushButton *>(u"remote.device.recording"_s)->text(), u"Pause"_s);
        // The admin's own Mac follows no requests.
        QWidget *own = admin.deviceRow(admin.rig.fake.host.computerName());
        QVERIFY(own);
        QVERIFY(!own->findChild<QPushButton *>(u"remote.device.recording"_s));

        // Pausing sets the device's desired recording to false on the studio. The row is then
        // looked up again until it shows the pause request, since the refreshed row may be a
        // different widget.
        QTest::mouseClick(bay->findChild<QPushButton *>(u"remote.device.recording"_s), Qt::LeftButton);
        const QString uuid = editBay->setting(u"studioDeviceUUID"_s);
        QTRY_VERIFY(!team.studio.device(uuid)->desiredRecording);
        QTRY_VERIFY((bay = admin.deviceRow(u"Edit Bay 2"_s))
                    && bay->findChild<QLabel *>(u"remote.device.request"_s)->text() == u"Pause requested"_s);
        QPushButton *record = bay->findChild<QPushButton *>(u"remote.device.recording"_s);
        QCOMPARE(record->text(), u"Record"_s);
        // Record flips the request back on at the studio.
        QTest::mouseClick(record, Qt::LeftButton);
        QTRY_VERIFY(team.studio.device(uuid)->desiredRecording);

        // The rest of the dashboard counts the studio's Macs too.
        admin.openPage(u"Dashboard"_s);
        // The dashboard's device tile and the computers page count the same three Macs: one local
        // and two staff.
        QTRY_COMPARE(admin.find<Tile>(u"overview.studioDevices"_s)->value(), u"3"_s);
        QCOMPARE(admin.find<Tile>(u"overview.studioDevices"_s)->caption(), u"Registered Macs"_s);
        admin.openPage(u"Computers"_s);
        QTRY_COMPARE(admin.find<QLabel>(u"computers.summary"_s)->text(), u"1 local 2 staff Macs paired"_s);
    }

    void aMacsDayShowsTwelveAppsAndFifteenEvents()
    {
        StudioTeam team;
        const std::unique_ptr<StudioMachine> editBay = team.pairedMac(StudioTeam::jo, u"Edit Bay 2"_s);
        QVERIFY(editBay);
        // Thirteen apps, each a little shorter than the one before; gaps and
        // a locked screen between them belong to no app; one more second of
        // the first.
        SampleList day;
        // Each app sample starts 120 s after the previous entry and lasts 100 − n s, so App 01
        // lasts 99 s and App 13 lasts 87 s. The first five apps are each followed 60 s later by a
        // 60 s unobserved gap, and the locked sample comes 600 s after App 13.
        QDateTime at = localTime(u"2026-12-05 09:00:00"_s);
        for (int app = 1; app <= 13; ++app) {
            // Two-digit zero padding gives names such as App 01 that compare and order as text.
            WorkSample sample = foregroundSample(at = at.addSecs(120), u"App %1"_s.arg(app, 2, 10, QChar(u'0')));
            sample.seconds = 100 - app;
            day.append(sample);
            if (app <= 5) {
                WorkSample gap;
                gap.at = at = at.addSecs(60);
                gap.seconds = 60;
                gap.state = SampleState::unobservedGap;
                day.append(gap);
            }
        }
        WorkSample locked;
        locked.at = at = at.addSecs(600);
        locked.seconds = 600;
        locked.app = u"Locked"_s;
        locked.state = SampleState::locked;
        day.append(locked);
        // A second App 01 sample; with its one second, App 01 totals 100 s, shown as 0h 01m 40s.
        day.append(foregroundSample(at.addSecs(1), u"App 01"_s));
        // 13 app samples, 5 gaps, the locked sample and the extra one make 20.
        QCOMPARE(day.size(), 20);
        // Uploaded through the paired Mac before the admin connects.
        QVERIFY(StudioTeam::upload(*editBay, day));

        AdminMac admin(team);
        QVERIFY(admin.signedIn());
        QWidget *bay = nullptr;
        QTRY_VERIFY((bay = admin.deviceRow(u"Edit Bay 2"_s)));
        QTest::mouseClick(bay->findChild<QPushButton *>(u"remote.device.select"_s), Qt::LeftButton);
        QTRY_COMPARE(admin.find<QLabel>(u"remote.activityHeading"_s)->text(),
                     u"Edit Bay 2 · today's received activity"_s);
        auto *apps = admin.find<QListView>(u"remote.appTotals"_s);
        // Thirteen apps give twelve rows. In longest-first order the list drops App 13, the
        // shortest at 87 s, while gaps and locked time belong to no app.
        QTRY_COMPARE(apps->model()->rowCount(), 12);
        QStringList twelve;
        for (int app = 1; app <= 12; ++app)
            twelve.append(u"App %1"_s.arg(app, 2, 10, QChar(u'0')));
        QCOMPARE(column(apps), twelve);
        QCOMPARE(column(apps, RowRole::Value).first(), u"0h 01m 40s"_s);

        auto *events = admin.find<QListView>(u"remote.events"_s);
        // The twenty uploaded samples give fifteen event rows, listed in time order from the first
        // sample.
        QCOMPARE(events->model()->rowCount(), 15);
        QCOMPARE(column(events).mid(0, 4),
                 (QStringList{u"App 01"_s, u"unobserved-gap"_s, u"App 02"_s, u"unobserved-gap"_s}));
        QCOMPARE(column(events, RowRole::Caption).first(), u"Project: Wedding"_s);
        // The first event's detail joins its ISO start time, its 99 s length and its state.
        QCOMPARE(column(events, RowRole::Detail).first(),
                 IsoTime::format(day.first().at) + u" · 0h 01m 39s · active"_s);
    }
};

QTEST_MAIN(TestTeamOverview)
#include "TestTeamOverview.moc"
