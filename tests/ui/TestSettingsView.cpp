/*
 * Tests the dashboard's Settings page. Each test builds a SettingsRig, which is a DashboardRig
 * already on that page, with options such as consent, recording or preview. It finds widgets by
 * object name, drives them with QTest input, and checks the result in three places: the tracker,
 * the admin account, and the rig's fakes (the settings store, login items and folder panel).
 * Actions guarded by the admin password go through the rig's prompt. The prompt records every
 * request, and approveNext lets the next one succeed.
 */
#include "tests/ui/DashboardRig.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

using LoginStatus = platform::LoginItems::Status;

// The settings page of a dashboard, open.
struct SettingsRig : DashboardRig
{
    // Opening Settings in the constructor means every test starts on that page with nothing else
    // to do.
    explicit SettingsRig(Options options = {}) : DashboardRig(options) { openPage(u"Settings"_s); }
};

} // namespace

class TestSettingsView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordingNeedsConsent()
    {
        SettingsRig s({.consent = false});
        auto *toggle = s.find<QPushButton>(u"settings.recordToggle"_s);
        // QTRY waits until the page has filled in the toggle's text.
        QTRY_COMPARE(toggle->text(), u"Start recording"_s);
        // Without consent, the toggle cannot start recording.
        QVERIFY(!toggle->isEnabled());
        QCOMPARE(s.find<QLabel>(u"settings.consent"_s)->text(),
                 u"Mac user informed and recording authorised: No"_s);
    }

    void guardedActionsAskFirst_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<QString>("button");
        // Each row gives a button, whether recording is running, and the words the prompt must
        // name. An empty value means the click acts without asking.
        QTest::addColumn<QString>("asks"); // empty: acts at once
        QTest::newRow("pause") << true << u"settings.recordToggle"_s << u"pause recording"_s;
        QTest::newRow("start") << false << u"settings.recordToggle"_s << QString();
        QTest::newRow("disable launch at login") << true << u"settings.loginDisable"_s << u"disable launch at login"_s;
        QTest::newRow("enable launch at login") << true << u"settings.loginEnable"_s << QString();
        QTest::newRow("log out") << true << u"settings.logOut"_s << u"log out"_s;
    }
    void guardedActionsAskFirst()
    {
        QFETCH(bool, recording);
        QFETCH(QString, button);
        QFETCH(QString, asks);
        SettingsRig s({.recording = recording});
        // The login-item state starts as the opposite of what the clicked button sets. loginEnable
        // starts from NotRegistered and every other row from Enabled, so each click has a change
        // to make.
        s.rig.fake.loginItems.current = button == u"settings.loginEnable"_s ? LoginStatus::NotRegistered
                                                                           : LoginStatus::Enabled;
        // The tuple covers every effect these buttons can have: recording, login-item status and
        // admin unlock, which log out ends.
        auto state = [&] {
            return std::tuple(s.tracker().running(), s.rig.fake.loginItems.current, s.admin().isUnlocked());
        };
        const auto before = state();
        if (!asks.isEmpty()) {
            // With no approval queued, the prompt is refused. The test requires that nothing
            // changed and that exactly one prompt naming the action was shown.
            s.click(button); // cancelled
            QCOMPARE(state(), before);
            QCOMPARE(s.rig.prompt.asked.size(), 1);
            QCOMPARE(s.rig.prompt.asked[0].informativeText,
                     u"Enter the admin email and password to "_s + asks + u"."_s);
            s.approveNext();
        }
        s.click(button);
        QVERIFY(state() != before);
        // A guarded row ends with two prompts, the refused one and the approved one, and an
        // unguarded row with none. For "pause": recording runs, the first click asks and is
        // refused, approveNext is queued, and the second click stops recording, leaving two
        // prompts.
        QCOMPARE(s.rig.prompt.asked.size(), asks.isEmpty() ? 0 : 2);
    }

    void previewDisablesWhatWouldChangeTheMac()
    {
        SettingsRig s({.preview = true});
        QTRY_VERIFY(s.find<QLabel>(u"settings.previewBanner"_s)->isVisible());
        QCOMPARE(s.find<QLabel>(u"settings.previewBanner"_s)->text(), u"PREVIEW MODE · fictional activity"_s);
        // In preview, buttons that would change the computer or its files are disabled.
        for (const QString &name : {u"settings.recordToggle"_s, u"settings.loginEnable"_s, u"settings.loginDisable"_s,
                                    u"settings.chooseFolder"_s, u"settings.export"_s, u"settings.openLogs"_s})
            QVERIFY2(!s.find<QPushButton>(name)->isEnabled(), qPrintable(name));
        // Changing the password and logging out stay available in preview.
        for (const QString &name : {u"settings.changePassword"_s, u"settings.logOut"_s})
            QVERIFY2(s.find<QPushButton>(name)->isEnabled(), qPrintable(name));
        QVERIFY(s.find<QCheckBox>(u"settings.requirePassword"_s)->isEnabled());
    }

    void workFolderCanBeRemovedOnlyWhenSet()
    {
        SettingsRig s;
        QTRY_COMPARE(s.find<QLabel>(u"settings.folder"_s)->text(), u"No folder selected"_s);
        QVERIFY(!s.find<QPushButton>(u"settings.removeFolder"_s)->isVisible());
        // The fake folder panel returns this path the next time a folder is chosen.
        s.rig.fake.panels.nextFolder = s.rig.home.path();
        s.click(u"settings.chooseFolder"_s);
        QTRY_COMPARE(s.find<QLabel>(u"settings.folder"_s)->text(), s.rig.home.path());
        s.click(u"settings.removeFolder"_s);
        QTRY_COMPARE(s.find<QLabel>(u"settings.folder"_s)->text(), u"No folder selected"_s);
        // The remove button is shown only while a folder is set.
        QVERIFY(!s.find<QPushButton>(u"settings.removeFolder"_s)->isVisible());
    }

    void idleThresholdSavesOnChoice()
    {
        SettingsRig s;
        auto *picker = s.find<QComboBox>(u"settings.idleThreshold"_s);
        QTRY_COMPARE(picker->currentText(), u"2 minutes"_s);
        // Down from "2 minutes" lands on the 300-second choice, and two Ups from there land on the
        // 60-second one. The tracker and the stored setting change on each key, with no separate
        // save step.
        QCOMPARE(picker->count(), 3);
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Down);
        QCOMPARE(s.tracker().idleThreshold(), 300.0);
        QCOMPARE(s.rig.fake.settings.value(u"idleThreshold"_s).toDouble(), 300.0);
        QTest::keyClick(picker, Qt::Key_Up);
        QTest::keyClick(picker, Qt::Key_Up);
        QCOMPARE(s.tracker().idleThreshold(), 60.0);
        QCOMPARE(s.rig.fake.settings.value(u"idleThreshold"_s).toDouble(), 60.0);
    }

    void exclusionsSaveOnEveryChange()
    {
        SettingsRig s;
        auto *editor = s.find<QPlainTextEdit>(u"settings.exclusions"_s);
        // The exclusions editor stays hidden until the advanced button reveals it.
        QVERIFY(!editor->isVisible());
        s.click(u"settings.advancedExclusions"_s);
        QVERIFY(editor->isVisible());
        QTRY_COMPARE(editor->toPlainText(), s.tracker().excluded());
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(s.rig.fake.settings.value(u"excluded"_s).toString(), editor->toPlainText());
        // The stored text is compared after every single keystroke, so saving happens on each
        // change, not when the editor loses focus.
        for (QChar c : u"org.example.Chat"_s) {
            QTest::keyClicks(editor, QString(c));
            QCOMPARE(s.rig.fake.settings.value(u"excluded"_s).toString(), editor->toPlainText());
        }
        // The Return key typed before the entry makes it a new line after the existing exclusions.
        QVERIFY(s.tracker().excluded().endsWith(u"\norg.example.Chat"_s));
    }

    void requiringThePasswordOnOpen()
    {
        SettingsRig s;
        auto *box = s.find<QCheckBox>(u"settings.requirePassword"_s);
        QTRY_VERIFY(box->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); // on its indicator
        // Unticking turns the setting off at once, and the sidebar note updates to match.
        QVERIFY(!s.admin().requirePasswordOnOpen());
        QTRY_COMPARE(s.find<QLabel>(u"sidebar.signInNote"_s)->text(), u"Stays signed in on this Mac"_s);
    }

    void passwordChange_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirm");
        // An empty message marks the row where the change is expected to succeed.
        QTest::addColumn<QString>("message"); // empty: changed
        QTest::newRow("wrong current password") << u"not the password"_s << u"a new long password"_s
                                                << u"a new long password"_s << u"Current password does not match."_s;
        QTest::newRow("new password too short") << DashboardRig::password << u"short"_s << u"short"_s
                                                << u"Use at least 12 characters and match the new passwords."_s;
        QTest::newRow("changed") << DashboardRig::password << u"a new long password"_s << u"a new long password"_s
                                 << QString();
    }
    void passwordChange()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        SettingsRig s;
        s.click(u"settings.changePassword"_s);
        QDialog *sheet = nullptr;
        // The sheet may appear after the click returns, so the test waits for it by name.
        QTRY_VERIFY((sheet = s.dashboard->findChild<QDialog *>(u"passwordSheet"_s)) && sheet->isVisible());
        auto *shown = sheet->findChild<QLabel *>(u"passwordSheet.message"_s);
        QVERIFY(!shown->isVisible());
        const QString fields[] = {u"passwordSheet.current"_s, u"passwordSheet.new"_s, u"passwordSheet.confirm"_s};
        QTest::keyClicks(sheet->findChild<QLineEdit *>(fields[0]), current);
        QTest::keyClicks(sheet->findChild<QLineEdit *>(fields[1]), next);
        QTest::keyClicks(sheet->findChild<QLineEdit *>(fields[2]), confirm);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"passwordSheet.save"_s), Qt::LeftButton);

        if (message.isEmpty()) {
            // On success the sheet is gone. A scripted admin prompt using the new password must
            // then pass, which shows the new password was stored.
            QTRY_VERIFY(!s.dashboard->findChild<QDialog *>(u"passwordSheet"_s));
            s.rig.prompt.script(ApprovalPrompt::Button::Confirm, DashboardRig::email, next);
            QVERIFY(s.admin().confirmAdminAction(u"check the new password"_s));
            return;
        }
        // On failure the sheet stays open, all three fields are cleared, and the message is shown
        // in the red tone.
        QVERIFY(sheet->isVisible());
        for (const QString &field : fields)
            QCOMPARE(sheet->findChild<QLineEdit *>(field)->text(), QString());
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), message);
        QCOMPARE(shown->property("tone").toString(), u"red"_s);
    }
};

QTEST_MAIN(TestSettingsView)
#include "TestSettingsView.moc"
