/*
 * Drives AdminGate through its visible widgets in a fresh ScreenRig for each test. init launches
 * the rig, and each test then builds the gate with showGate, or with relaunchSetUp when a stored
 * admin is needed. Widgets are found by object name, driven with QTest key and mouse events, and
 * checked through their texts, visibility and palette, and through the account, tracker and fake
 * platform state they change. A misspelt object name aborts the whole run through qFatal instead
 * of failing a single check.
 */
#include "tests/ui/ScreenRig.h"
#include "tests/ui/ShownText.h"
#include "ui/AdminGate.h"
#include "ui/StaffPairGate.h"
#include "ui/SymbolLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// This is the reply to wrong credentials on a machine whose admin already exists. The data-driven
// Return test and the failed-unlock test both expect it.
const QString noMatch = u"Email or password does not match."_s;

} // namespace

class TestAdminGate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenRig> rig;
    // The gate keeps references into the rig's account, tracker and server, so cleanup resets it
    // before the rig.
    std::unique_ptr<AdminGate> gate;

    void showGate()
    {
        // showGate builds a new gate each time, so a test that relaunches the rig sees the gate as
        // it looks for the rig's current state.
        gate = std::make_unique<AdminGate>(*rig->account, *rig->tracker, *rig->server, u"Edit Bay 2"_s);
        gate->resize(880, 720);
        gate->show();
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        // findChild filters by type, so asking for QLabel on a widget of another class also ends
        // in qFatal, not only a missing name.
        T *found = gate->findChild<T *>(name);
        if (!found)
            qFatal("no %s on the gate", qPrintable(name));
        return found;
    }
    QString text(const QString &name) const { return find<QLabel>(name)->text(); }
    // Uses the QWidget default, so it works on any widget class. isVisible is true only once the
    // gate is shown and every ancestor is visible.
    bool shown(const QString &name) const { return find(name)->isVisible(); }
    QLineEdit *field(const QString &name) const { return find<QLineEdit>(name); }
    QPushButton *button(const QString &name) const { return find<QPushButton>(name); }

    // Reopens the gate of a machine whose admin was set up in an earlier run.
    void relaunchSetUp()
    {
        // relaunchSetUp launches the rig, creates the admin, then launches again. The second
        // launch makes the gate start from the stored admin the way a restart would, not from the
        // in-memory setup.
        rig->launch();
        rig->setUpAdmin();
        rig->launch();
        showGate();
    }

private Q_SLOTS:
    void init()
    {
        rig = std::make_unique<ScreenRig>();
        // Launches in normal mode. The demo test launches again with true before it builds its
        // gate.
        rig->launch();
    }
    void cleanup()
    {
        gate.reset();
        rig.reset();
    }

    void newMachineShowsTheSetupForm()
    {
        showGate();
        // The brand is a SymbolLabel, not a QLabel, so it needs find<SymbolLabel> instead of the
        // text() helper.
        QCOMPARE(find<SymbolLabel>(u"gateBrand"_s)->text(), u"CORVANE STUDIO / v0.2"_s);
        QCOMPARE(text(u"gateTitle"_s), u"Set up this office Mac"_s);
        QCOMPARE(text(u"gateExplanation"_s), u"One-time setup starts visible background recording and requests "
                                              "launch at login. Inform the Mac user before enabling recording."_s);
        QCOMPARE(field(u"gateEmail"_s)->text(), QString());
        QCOMPARE(field(u"gateEmail"_s)->placeholderText(), u"Admin email"_s);
        QCOMPARE(field(u"gatePassword"_s)->placeholderText(), u"Password (12+ characters for setup)"_s);
        QCOMPARE(field(u"gatePassword"_s)->echoMode(), QLineEdit::Password);
        QCOMPARE(field(u"gateConfirm"_s)->placeholderText(), u"Confirm password"_s);
        QCOMPARE(field(u"gateConfirm"_s)->echoMode(), QLineEdit::Password);
        // Checkbox and button texts pass through shownText, so mnemonic markers do not matter. A
        // raw text of "Create admin && enable recording" compares equal to "Create admin & enable
        // recording".
        QCOMPARE(shownText(find<QCheckBox>(u"gateNotice"_s)->text()),
                 u"The Mac user has been informed and I am authorised to record office activity."_s);
        QCOMPARE(text(u"gatePrivacy"_s), u"Recorded: foreground apps, exposed window/document metadata, mouse timing "
                                          "and idle states. No typed content or screenshots. Local retention: 30 days."_s);
        QCOMPARE(shownText(button(u"gateMainButton"_s)->text()), u"Create admin & enable recording"_s);
        QCOMPARE(shownText(button(u"gateStaffButton"_s)->text()), u"This is a staff Mac \u00b7 sign in with staff ID"_s);
        QCOMPARE(text(u"gateFootnote"_s), u"This Mac can be set up as an admin Mac or paired with a staff account after "
                                           "the secure studio server is online. macOS administrators can still "
                                           "force-quit or uninstall apps."_s);
        // On a new machine the confirmation, notice, privacy, staff and footnote widgets are all
        // visible. The set-up machine hides four of them but keeps the footnote.
        for (const QString &name : {u"gateConfirm"_s, u"gateNotice"_s, u"gatePrivacy"_s, u"gateStaffButton"_s,
                                    u"gateFootnote"_s})
            QVERIFY2(shown(name), qPrintable(name));
        // The demo banner and the message line stay hidden until demo mode or an error calls for
        // them.
        QVERIFY(!shown(u"gateDemoBanner"_s));
        QVERIFY(!shown(u"gateMessage"_s));
    }

    void setUpMachineAsksOnlyForEmailAndPassword()
    {
        relaunchSetUp();
        QCOMPARE(text(u"gateTitle"_s), u"Admin access"_s);
        QCOMPARE(text(u"gateExplanation"_s), u"Enter the admin password to open the dashboard. Recording continues "
                                              "while this window is locked."_s);
        QCOMPARE(shownText(button(u"gateMainButton"_s)->text()), u"Unlock admin dashboard"_s);
        // A machine that is already set up fills in the stored admin address, so only the password
        // is left to type.
        QCOMPARE(field(u"gateEmail"_s)->text(), ScreenRig::adminEmail);
        for (const QString &name : {u"gateConfirm"_s, u"gateNotice"_s, u"gatePrivacy"_s, u"gateStaffButton"_s})
            QVERIFY2(!shown(name), qPrintable(name));
        QVERIFY(shown(u"gateEmail"_s));
        QVERIFY(shown(u"gatePassword"_s));
        QVERIFY(shown(u"gateFootnote"_s));
    }

    void setupThroughTheFormStartsRecording()
    {
        showGate();
        QTest::keyClicks(field(u"gateEmail"_s), u"  Admin@Studio.EXAMPLE"_s);
        QTest::keyClicks(field(u"gatePassword"_s), ScreenRig::adminPassword);
        QTest::keyClicks(field(u"gateConfirm"_s), ScreenRig::adminPassword);
        // The click lands near the top-left corner, where the check indicator is. A click at the
        // centre of a wide checkbox can miss the area that toggles it.
        QTest::mouseClick(find<QCheckBox>(u"gateNotice"_s), Qt::LeftButton, {}, QPoint(8, 8));
        // Ticking the box writes through to the account at once, before the main button is
        // pressed.
        QVERIFY(rig->account->authorisedNotice());
        QTest::mouseClick(button(u"gateMainButton"_s), Qt::LeftButton);

        QVERIFY(rig->account->isUnlocked());
        QCOMPARE(rig->account->email(), ScreenRig::adminEmail);
        QVERIFY(rig->tracker->running());
        // Setup also enables the login item in the fake platform, which matches the explanation's
        // "launch at login".
        QCOMPARE(rig->fake.loginItems.current, platform::LoginItems::Status::Enabled);
        // After a successful setup both secret fields are emptied. The email field keeps its text.
        QCOMPARE(field(u"gatePassword"_s)->text(), QString());
        QCOMPARE(field(u"gateConfirm"_s)->text(), QString());
    }

    // Return in any field does what the main button does.
    void returnInAnyFieldSubmits_data()
    {
        QTest::addColumn<bool>("setUp");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<QString>("message");
        // On a new machine all three fields are blank, so a submit from any of them first
        // complains about the missing email.
        for (const QString &name : {u"gateEmail"_s, u"gatePassword"_s, u"gateConfirm"_s})
            QTest::addRow("new machine, %s", qPrintable(name)) << false << name << u"Enter your admin email address."_s;
        for (const QString &name : {u"gateEmail"_s, u"gatePassword"_s})
            QTest::addRow("set up, %s", qPrintable(name)) << true << name << noMatch;
    }

    void returnInAnyFieldSubmits()
    {
        QFETCH(bool, setUp);
        QFETCH(QString, fieldName);
        QFETCH(QString, message);
        if (setUp) {
            relaunchSetUp();
            QTest::keyClicks(field(u"gatePassword"_s), u"not the password"_s);
        } else {
            showGate();
        }
        QTest::keyClick(field(fieldName), Qt::Key_Return);
        QCOMPARE(text(u"gateMessage"_s), message);
        QVERIFY(shown(u"gateMessage"_s));
        // Errors are shown in the red tone, taken from the same toneColour helper the gate uses.
        QCOMPARE(find(u"gateMessage"_s)->palette().color(QPalette::WindowText), toneColour(Tone::Red));
    }

    void failedUnlockEmptiesThePasswordAndKeepsTheEmail()
    {
        relaunchSetUp();
        QLineEdit *email = field(u"gateEmail"_s);
        // The prefilled admin address is cleared first, so only the typed address counts.
        email->clear();
        QTest::keyClicks(email, u"someone@studio.example"_s);
        QTest::keyClicks(field(u"gatePassword"_s), ScreenRig::adminPassword);
        QTest::mouseClick(button(u"gateMainButton"_s), Qt::LeftButton);

        QVERIFY(!rig->account->isUnlocked());
        QCOMPARE(text(u"gateMessage"_s), noMatch);
        // A failed unlock empties only the password field and keeps the typed address for another
        // try.
        QCOMPARE(field(u"gatePassword"_s)->text(), QString());
        QCOMPARE(email->text(), u"someone@studio.example"_s);

        // Three seconds later the right address opens the dashboard.
        rig->fake.clock.advance(3);
        email->clear();
        QTest::keyClicks(email, ScreenRig::adminEmail);
        QTest::keyClicks(field(u"gatePassword"_s), ScreenRig::adminPassword);
        // Return in the password field goes down the same submit path as the main button.
        QTest::keyClick(field(u"gatePassword"_s), Qt::Key_Return);
        QVERIFY(rig->account->isUnlocked());
        // A successful unlock also hides the earlier error message.
        QVERIFY(!shown(u"gateMessage"_s));
    }

    void demoModeShowsAndAcceptsTheDemoLogin()
    {
        // Demo mode changes the gate: the banner appears, the demo address is filled in, the title
        // reads as for a set-up machine, and the staff button is hidden.
        rig->launch(true);
        showGate();
        QVERIFY(shown(u"gateDemoBanner"_s));
        QCOMPARE(text(u"gateDemoBanner"_s), u"DEMO ONLY - synthetic activity, no collection or Keychain writes.\n"
                                            "Email: demo@corvane-studio.example  |  Password: PreviewLab!7093"_s);
        QCOMPARE(text(u"gateTitle"_s), u"Admin access"_s);
        QCOMPARE(field(u"gateEmail"_s)->text(), u"demo@corvane-studio.example"_s);
        QVERIFY(!shown(u"gateStaffButton"_s));

        QTest::keyClicks(field(u"gatePassword"_s), u"PreviewLab!7093"_s);
        QTest::keyClick(field(u"gatePassword"_s), Qt::Key_Return);
        QVERIFY(rig->account->isUnlocked());
    }

    void statusFollowsRecordingLive()
    {
        showGate();
        // The status label is the same widget through the whole test. Its text and tone change in
        // place from the tracker's state, without reopening the gate.
        auto *status = find<SymbolLabel>(u"gateStatus"_s);
        QCOMPARE(status->text(), u"Recording is not enabled"_s);
        QCOMPARE(status->tone(), Tone::Orange);

        // Creating the admin alone leaves recording off. Only finishSetup turns the status green,
        // and toggle turns it back.
        rig->setUpAdmin(); // the gate stays; only the window would move on
        rig->tracker->finishSetup();
        QCOMPARE(status->text(), u"Background recording is enabled"_s);
        QCOMPARE(status->tone(), Tone::Green);

        rig->tracker->toggle();
        QCOMPARE(status->text(), u"Recording is not enabled"_s);
    }

    void eyeButtonShowsAndHidesThePassword()
    {
        showGate();
        // The eye button's accessible name tells what the next click does, and it flips on each
        // press.
        auto *toggle = find<QToolButton>(u"gatePasswordToggle"_s);
        QCOMPARE(toggle->accessibleName(), u"Show password"_s);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(field(u"gatePassword"_s)->echoMode(), QLineEdit::Normal);
        QCOMPARE(toggle->accessibleName(), u"Hide password"_s);
        // Only the password field is revealed. The confirm field stays masked.
        QCOMPARE(field(u"gateConfirm"_s)->echoMode(), QLineEdit::Password);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(field(u"gatePassword"_s)->echoMode(), QLineEdit::Password);
        QCOMPARE(toggle->accessibleName(), u"Show password"_s);
    }

    // The staff screen and back: the form is as it was left, the staff
    // screen starts afresh every time.
    void staffScreenAndBackKeepTheForm()
    {
        showGate();
        QTest::keyClicks(field(u"gateEmail"_s), u"admin@studio.example"_s);
        QTest::keyClicks(field(u"gatePassword"_s), u"half typed"_s);
        QTest::mouseClick(button(u"gateStaffButton"_s), Qt::LeftButton);
        // Staff mode hides the admin form and shows a StaffPairGate child in its place.
        QVERIFY(gate->staffMode());
        auto *staff = gate->findChild<StaffPairGate *>();
        QVERIFY(staff && staff->isVisible());
        QVERIFY(!find(u"adminGateForm"_s)->isVisible());
        // Typing in the staff screen lets the later check prove that the next staff screen starts
        // empty.
        QTest::keyClicks(staff->findChild<QLineEdit *>(u"staffLogin"_s), ScreenRig::staffEmail);

        QTest::mouseClick(staff->findChild<QPushButton *>(u"staffBack"_s), Qt::LeftButton);
        QVERIFY(!gate->staffMode());
        QVERIFY(find(u"adminGateForm"_s)->isVisible());
        // Going back keeps whatever was half typed in the admin form.
        QCOMPARE(field(u"gateEmail"_s)->text(), u"admin@studio.example"_s);
        QCOMPARE(field(u"gatePassword"_s)->text(), u"half typed"_s);

        QTest::mouseClick(button(u"gateStaffButton"_s), Qt::LeftButton);
        // QTRY is used because the old staff screen may be deleted only after control returns to
        // the event loop. A count of one, together with an empty login field, shows that a new
        // screen was made and the old one was not reused.
        QTRY_COMPARE(gate->findChildren<StaffPairGate *>().size(), 1);
        QCOMPARE(gate->findChild<StaffPairGate *>()->findChild<QLineEdit *>(u"staffLogin"_s)->text(), QString());
    }
};

// The test class is declared in this .cpp, so the moc output included below is needed for
// Q_OBJECT.
QTEST_MAIN(TestAdminGate)
#include "TestAdminGate.moc"
