/*
 * Drives a whole QuillmereApp against the fakes of a ScreenRig and checks which screen the window
 * shows and what the tray menu offers. It also checks when pausing, logging out and quitting need
 * admin approval. Each test function gets a fresh rig from init. launch builds the app on that
 * rig, and launch(Machine) brings the rig's stored state to one kind of computer before the final
 * launch. Approval answers are scripted on the rig's prompt before the action that asks, and the
 * prompt records each question it shows.
 */
#include "app/QuillmereApp.h"
#include "tests/ui/ScreenRig.h"
#include "tests/ui/ShownText.h"
#include "ui/AdminGate.h"
#include "ui/StaffDashboard.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using Button = ApprovalPrompt::Button;
using Screen = MainWindow::Screen;

namespace {

const QString approvalTitle = u"Admin approval required"_s;

QString approvalText(const QString &action)
{
    // For example, approvalText(u"log out"_s) gives "Enter the admin email and password to log
    // out.".
    return u"Enter the admin email and password to "_s + action + u"."_s;
}

} // namespace

// The application as a whole: which screen the window shows, the tray menu,
// and whether it may quit, on the kinds of computer the studio has.
class TestApplication : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScreenRig> rig;
    std::unique_ptr<QuillmereApp> app;

    // The old app is destroyed first, so only one app at a time ever runs on the rig's shared
    // platform and prompt.
    QuillmereApp &launch(bool preview = false)
    {
        app.reset();
        app = std::make_unique<QuillmereApp>(rig->fake.platform, rig->prompt,
                                             QuillmereApp::Options{preview, false, rig->serverOptions()});
        app->show();
        return *app;
    }

    // The kinds of computer, each as it is at a fresh launch.
    enum class Machine { New, SignedOut, SignedIn, Staff, StaffWithAdmin, Demo };

    // Demo is only a preview launch. The staff kinds pair with the server and finish staff setup.
    // The admin kinds set up the account and then launch again, so the app sees that state as it
    // would on a new start. StaffWithAdmin goes through both steps, and SignedIn also unlocks
    // after the relaunch.
    QuillmereApp &launch(Machine machine)
    {
        if (machine == Machine::Demo)
            return launch(true);
        launch();
        if (machine == Machine::Staff || machine == Machine::StaffWithAdmin) {
            ScreenRig::pairAsStaff(app->studioServer());
            app->tracker().finishStaffSetup();
        }
        if (machine == Machine::SignedOut || machine == Machine::SignedIn || machine == Machine::StaffWithAdmin) {
            ScreenRig::setUpAdmin(app->account());
            app->tracker().finishSetup();
            launch();
        }
        if (machine == Machine::SignedIn)
            approveAndUnlock();
        return *app;
    }

    // A failed QVERIFY here returns only from this helper. The caller's test is still marked
    // failed.
    void approveAndUnlock()
    {
        app->account().unlock(ScreenRig::adminEmail, ScreenRig::adminPassword);
        QVERIFY(app->account().isUnlocked());
    }
    // Sets the answer the prompt gives the next time it asks: the button pressed, the admin email,
    // and this password.
    void scriptApproval(Button button, const QString &password = ScreenRig::adminPassword)
    {
        rig->prompt.script(button, ScreenRig::adminEmail, password);
    }
    // Finds a tray menu entry by object name. The result is null if no entry has that name.
    QAction *action(const QString &name) const { return app->tray().menu().findChild<QAction *>(name); }
    template<typename T = QWidget>
    T *inWindow(const QString &name) const
    {
        return app->window().findChild<T *>(name);
    }

private Q_SLOTS:
    void init() { rig = std::make_unique<ScreenRig>(); }
    // The app goes first, while the rig it was built from still exists.
    void cleanup()
    {
        app.reset();
        rig.reset();
    }

    void windowIsTheStudiosWindow()
    {
        launch();
        QCOMPARE(app->window().windowTitle(), u"Corvane Studio"_s);
        // These are minimum sizes only; the test does not fix the exact size.
        QVERIFY(app->window().minimumWidth() >= 880);
        QVERIFY(app->window().minimumHeight() >= 720);
        QVERIFY(app->window().isVisible());
    }

    // Setup leads to the dashboard, logging out back to the gate.
    void windowFollowsTheAdmin()
    {
        launch();
        QCOMPARE(app->window().screen(), Screen::AdminGate);
        QVERIFY(qobject_cast<AdminGate *>(app->window().content()));

        QTest::keyClicks(inWindow<QLineEdit>(u"gateEmail"_s), ScreenRig::adminEmail);
        QTest::keyClicks(inWindow<QLineEdit>(u"gatePassword"_s), ScreenRig::adminPassword);
        QTest::keyClicks(inWindow<QLineEdit>(u"gateConfirm"_s), ScreenRig::adminPassword);
        inWindow<QCheckBox>(u"gateNotice"_s)->setChecked(true);
        // Return in the confirm field submits the gate form. Both passwords and the checked notice
        // are needed for the dashboard to appear.
        QTest::keyClick(inWindow<QLineEdit>(u"gateConfirm"_s), Qt::Key_Return);
        QCOMPARE(app->window().screen(), Screen::Dashboard);
        QVERIFY(app->tracker().running());
        QTRY_VERIFY(!app->window().findChild<AdminGate *>()); // the gate is gone once its click is over

        // Logging out asks for admin approval, so the answer is scripted before the click.
        scriptApproval(Button::Confirm);
        QTest::mouseClick(inWindow<QPushButton>(u"sidebar.logOut"_s), Qt::LeftButton);
        QCOMPARE(app->window().screen(), Screen::AdminGate);
        // The gate comes back with the admin email already filled in.
        QCOMPARE(inWindow<QLineEdit>(u"gateEmail"_s)->text(), ScreenRig::adminEmail);
        QVERIFY(app->tracker().running()); // the gate never stops recording
    }

    // Pairing from the sign-in screen inside the window leads to the staff
    // dashboard, and so does every later launch.
    void windowFollowsTheStaffPairing()
    {
        launch();
        QTest::mouseClick(inWindow<QPushButton>(u"gateStaffButton"_s), Qt::LeftButton);
        QTest::keyClicks(inWindow<QLineEdit>(u"staffLogin"_s), ScreenRig::staffEmail);
        QTest::keyClicks(inWindow<QLineEdit>(u"staffPassword"_s), ScreenRig::staffPassword);
        inWindow<QCheckBox>(u"staffConsent"_s)->setChecked(true);
        QTest::mouseClick(inWindow<QPushButton>(u"staffConnect"_s), Qt::LeftButton);

        // Pairing with the rig's server finishes asynchronously, so the test waits up to ten
        // seconds.
        QTRY_COMPARE_WITH_TIMEOUT(app->window().screen(), Screen::StaffDashboard, 10'000);
        QVERIFY(qobject_cast<StaffDashboard *>(app->window().content()));
        QTRY_VERIFY(app->tracker().running());

        // The pairing is kept, so a new launch goes straight to the staff dashboard with recording
        // on.
        launch();
        QCOMPARE(app->window().screen(), Screen::StaffDashboard);
        QVERIFY(app->tracker().running());
    }

    void staffComputerWithItsOwnAdminShowsTheGate()
    {
        // An admin account set up on a paired computer takes precedence: the gate is shown, not
        // the staff dashboard.
        launch(Machine::StaffWithAdmin);
        QCOMPARE(app->window().screen(), Screen::AdminGate);
    }

    void trayMenuFollowsTheComputer_data()
    {
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("switchText");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<bool>("exportEnabled");
        QTest::addColumn<bool>("logOutShown");
        QTest::addColumn<bool>("quitShown");

        const QString on = u"Work activity recording"_s;
        const QString off = u"Recording paused"_s;
        const QString pause = u"Pause recording (admin)"_s;
        const QString enable = u"Enable recording (admin)"_s;
        // The pattern across rows: the recording switch is enabled only with the admin signed in.
        // Export is enabled when signed in or paired. Log out appears only when signed in. Quit
        // appears only on a new computer or with the admin signed in.
        QTest::newRow("new") << Machine::New << off << enable << false << false << false << true;
        QTest::newRow("admin signed out") << Machine::SignedOut << on << pause << false << false << false << false;
        QTest::newRow("admin signed in") << Machine::SignedIn << on << pause << true << true << true << true;
        QTest::newRow("staff") << Machine::Staff << on << pause << false << true << false << false;
        QTest::newRow("staff with own admin, signed out")
            << Machine::StaffWithAdmin << on << pause << false << true << false << false;
    }

    void trayMenuFollowsTheComputer()
    {
        QFETCH(Machine, machine);
        QFETCH(QString, status);
        QFETCH(QString, switchText);
        QFETCH(bool, switchEnabled);
        QFETCH(bool, exportEnabled);
        QFETCH(bool, logOutShown);
        QFETCH(bool, quitShown);

        launch(machine);
        QStringList entries;
        // Only visible entries are listed, with separators as "-". Hidden entries therefore drop
        // out of the comparison.
        for (QAction *entry : app->tray().menu().actions()) {
            if (entry->isVisible())
                entries.append(entry->isSeparator() ? u"-"_s : shownText(entry->text()));
        }
        // Entries must appear in this order. Log out, when shown, sits directly before the
        // separator, and Quit comes after it.
        QStringList expected = {status, switchText, u"Open dashboard"_s, u"Export today's report"_s};
        if (logOutShown)
            expected.append(u"Log out"_s);
        expected.append(u"-"_s);
        if (quitShown)
            expected.append(u"Quit (admin)"_s);
        QCOMPARE(entries, expected);
        QVERIFY(!action(u"trayStatus"_s)->isEnabled());
        QCOMPARE(action(u"trayRecording"_s)->isEnabled(), switchEnabled);
        QVERIFY(action(u"trayOpen"_s)->isEnabled());
        QCOMPARE(action(u"trayExport"_s)->isEnabled(), exportEnabled);
        // The tray icon's tooltip follows the tracker's running state.
        QCOMPARE(app->tray().icon().toolTip(), app->tracker().running() ? u"Tracking"_s : u"Paused"_s);
    }

    void trayMenuFollowsSigningInAndOut()
    {
        launch(Machine::SignedOut);
        // The menu updates as the account locks and unlocks, without a relaunch.
        QVERIFY(!action(u"trayLogOut"_s)->isVisible());
        approveAndUnlock();
        QVERIFY(action(u"trayLogOut"_s)->isVisible());
        QVERIFY(action(u"trayQuit"_s)->isVisible());
        QVERIFY(action(u"trayRecording"_s)->isEnabled());
        app->account().lock();
        QVERIFY(!action(u"trayLogOut"_s)->isVisible());
        QVERIFY(!action(u"trayQuit"_s)->isVisible());
    }

    void pausingAsksTheAdminResumingDoesNot()
    {
        launch(Machine::SignedIn);
        QVERIFY(app->tracker().running());

        // A cancel and then a wrong password must each leave recording running. Only the third,
        // correct approval pauses it.
        scriptApproval(Button::Cancel);
        action(u"trayRecording"_s)->trigger();
        QVERIFY(app->tracker().running());

        scriptApproval(Button::Confirm, u"not the admin password"_s);
        action(u"trayRecording"_s)->trigger();
        QVERIFY(app->tracker().running());

        scriptApproval(Button::Confirm);
        action(u"trayRecording"_s)->trigger();
        QVERIFY(!app->tracker().running());
        QCOMPARE(rig->prompt.asked.size(), 3);
        QCOMPARE(rig->prompt.asked.last().messageText, approvalTitle);
        QCOMPARE(rig->prompt.asked.last().informativeText, approvalText(u"pause recording"_s));
        QCOMPARE(rig->prompt.asked.last().email, ScreenRig::adminEmail);
        QCOMPARE(shownText(action(u"trayStatus"_s)->text()), u"Recording paused"_s);
        QCOMPARE(shownText(action(u"trayRecording"_s)->text()), u"Enable recording (admin)"_s);
        QCOMPARE(app->tray().icon().toolTip(), u"Paused"_s);

        // Resuming needs no approval: the prompt count stays at three.
        action(u"trayRecording"_s)->trigger();
        QVERIFY(app->tracker().running());
        QCOMPARE(rig->prompt.asked.size(), 3);
    }

    void loggingOutFromTheTrayAsksTheAdmin()
    {
        launch(Machine::SignedIn);
        // Cancelling keeps the admin signed in. Only a confirmed approval locks the account and
        // returns to the gate.
        scriptApproval(Button::Cancel);
        action(u"trayLogOut"_s)->trigger();
        QVERIFY(app->account().isUnlocked());

        scriptApproval(Button::Confirm);
        action(u"trayLogOut"_s)->trigger();
        QVERIFY(!app->account().isUnlocked());
        QCOMPARE(rig->prompt.asked.last().informativeText, approvalText(u"log out"_s));
        QCOMPARE(app->window().screen(), Screen::AdminGate);
    }

    void quitDecision_data()
    {
        QTest::addColumn<Machine>("machine");
        QTest::addColumn<bool>("poweringOff");
        QTest::addColumn<Button>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("quits");

        // No admin asks on a new computer or in the demonstration, and quitting goes ahead there.
        // Staff and signed-out computers refuse to quit without asking, unless the machine is
        // powering off. A signed-in admin is asked, and their answer decides.
        QTest::newRow("new computer") << Machine::New << false << Button::Cancel << false << true;
        QTest::newRow("staff computer") << Machine::Staff << false << Button::Confirm << false << false;
        QTest::newRow("staff computer, power-off") << Machine::Staff << true << Button::Cancel << false << true;
        QTest::newRow("admin approves") << Machine::SignedIn << false << Button::Confirm << true << true;
        QTest::newRow("admin cancels") << Machine::SignedIn << false << Button::Cancel << true << false;
        QTest::newRow("admin signed out") << Machine::SignedOut << false << Button::Confirm << false << false;
        QTest::newRow("admin signed out, power-off") << Machine::SignedOut << true << Button::Cancel << false << true;
        QTest::newRow("staff with own admin") << Machine::StaffWithAdmin << false << Button::Confirm << false << false;
        QTest::newRow("demonstration") << Machine::Demo << false << Button::Cancel << false << true;
    }

    void quitDecision()
    {
        QFETCH(Machine, machine);
        QFETCH(bool, poweringOff);
        QFETCH(Button, answer);
        QFETCH(bool, asked);
        QFETCH(bool, quits);

        launch(machine);
        // The power-off notice is sent before the quit request, as the session monitor would send
        // it.
        if (poweringOff)
            Q_EMIT rig->fake.sessionMonitor.willPowerOff();
        scriptApproval(answer);
        QSignalSpy approved(app.get(), &QuillmereApp::quitApproved);
        QCOMPARE(app->requestQuit(), quits);
        // quitApproved is emitted once exactly when requestQuit returns true, and never otherwise.
        QCOMPARE(approved.size(), quits ? 1 : 0);
        QCOMPARE(rig->prompt.asked.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(rig->prompt.asked.first().informativeText, approvalText(u"quit Corvane Studio"_s));
    }

    // The tray's quit entry and the window's quit key both go through the
    // same decision.
    void everyQuitPathAsksTheDelegate()
    {
        launch(Machine::SignedIn);
        // No answer is scripted. The test counts the prompts each path shows, not what they
        // decide.
        action(u"trayQuit"_s)->trigger();
        app->window().activateWindow();
        // The window must be active for Ctrl+Q to reach its shortcut.
        QVERIFY(QTest::qWaitForWindowActive(&app->window()));
        QTest::keyClick(&app->window(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(rig->prompt.asked.size(), 2);
        for (const ScriptedApprovalPrompt::Shown &shown : rig->prompt.asked)
            QCOMPARE(shown.informativeText, approvalText(u"quit Corvane Studio"_s));
    }

    // The demonstration on a paired computer neither uploads nor checks in.
    void demonstrationLeavesTheServerAlone()
    {
        // The staff launch pairs the rig. The demo launch then runs on that same paired state, and
        // the pairing traffic is cleared so that only the demo's requests are counted.
        launch(Machine::Staff);
        launch(true);
        rig->studio.forgetRequests();
        // Forty-five seconds are driven on the fake clock, one tick per second. The short wait
        // afterwards lets any queued network work start before the requests are counted.
        for (int second = 0; second < 45; ++second) {
            rig->fake.clock.advance(1);
            app->tracker().tick();
        }
        QTest::qWait(200);
        QCOMPARE(rig->studio.requests().size(), 0);
    }

    void closingTheWindowKeepsRecording()
    {
        launch(Machine::SignedIn);
        // Closing the window only hides it: the tracker keeps ticking, and each tick adds one
        // sample.
        app->window().close();
        QVERIFY(app->tracker().running());
        const qsizetype before = app->tracker().samples().size();
        rig->fake.clock.advance(1);
        app->tracker().tick();
        QCOMPARE(app->tracker().samples().size(), before + 1);
        QVERIFY(app->tray().menu().actions().size() > 0);

        // The tray's Open entry brings the window back, visible and not minimised.
        action(u"trayOpen"_s)->trigger();
        QVERIFY(app->window().isVisible());
        QVERIFY(!app->window().isMinimized());
    }
};

QTEST_MAIN(TestApplication)
#include "TestApplication.moc"
