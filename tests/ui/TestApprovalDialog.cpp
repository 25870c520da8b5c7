/*
 * Checks ApprovalDialog in three ways: interactive asks, non-blocking alerts, and preset answers
 * passed on to AdminAccount. ask() runs a modal loop, so the interactive test queues a zero-delay
 * timer that inspects and answers the dialog once that loop is running. Alerts are found among
 * top-level widgets by object name and closed again in cleanup. The preset path replaces the typed
 * answer but still goes through the dialog's fields.
 */
#include "access/AdminAccount.h"
#include "platform/fake/FakePlatform.h"
#include "tests/support/ScratchHome.h"
#include "ui/ApprovalDialog.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using Button = ApprovalPrompt::Button;

namespace {

const QString adminEmail = u"admin@studio.example"_s;
const QString password = u"correct horse battery"_s;

// Returns the first visible top-level widget named approvalAlert, or null when there is none.
// qobject_cast also gives null if that widget is not a QMessageBox.
QMessageBox *shownAlert()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"approvalAlert"_s && widget->isVisible())
            return qobject_cast<QMessageBox *>(widget);
    }
    return nullptr;
}

} // namespace

class TestApprovalDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        // Closes every visible alert so one test's alert cannot satisfy a shownAlert check in the
        // next test. The loop ends as soon as none is visible.
        while (QMessageBox *alert = shownAlert())
            alert->close();
    }

    // The user answers in the dialog itself.
    void answersWhatTheUserTyped_data()
    {
        QTest::addColumn<QString>("typedEmail");
        QTest::addColumn<QString>("how");
        QTest::addColumn<Button>("button");

        // An empty typedEmail keeps the address the dialog filled in. Confirm, Return, Cancel and
        // Escape cover every way the dialog can close.
        QTest::newRow("confirm button") << QString() << u"confirm"_s << Button::Confirm;
        QTest::newRow("return in the password field") << QString() << u"return"_s << Button::Confirm;
        QTest::newRow("other address, confirm") << u"other@studio.example"_s << u"confirm"_s << Button::Confirm;
        QTest::newRow("cancel button") << QString() << u"cancel"_s << Button::Cancel;
        QTest::newRow("escape") << QString() << u"escape"_s << Button::Cancel;
    }

    void answersWhatTheUserTyped()
    {
        QFETCH(QString, typedEmail);
        QFETCH(QString, how);
        QFETCH(Button, button);

        ApprovalDialog dialog;
        QStringList seen;
        // The timer fires only once control reaches an event loop, which is the dialog's modal
        // loop inside ask(). Without it, ask() would block and nothing would answer the dialog. A
        // failing QVERIFY here leaves only the lambda, but the failure is still recorded.
        QTimer::singleShot(0, this, [&] {
            auto *shown = qobject_cast<ApprovalDialog *>(QApplication::activeModalWidget());
            QVERIFY(shown);
            auto *email = shown->findChild<QLineEdit *>(u"approvalEmail"_s);
            auto *secret = shown->findChild<QLineEdit *>(u"approvalPassword"_s);
            for (QLabel *label : shown->findChildren<QLabel *>())
                seen.append(label->text());
            seen.append(email->text());
            seen.append(email->placeholderText());
            seen.append(secret->placeholderText());
            QCOMPARE(secret->text(), QString());
            QCOMPARE(secret->echoMode(), QLineEdit::Password);
            QCOMPARE(shown->focusWidget(), secret); // the address is filled in; the password is asked for
            if (!typedEmail.isEmpty()) {
                email->clear();
                QTest::keyClicks(email, typedEmail);
            }
            QTest::keyClicks(secret, password);
            if (how == u"confirm"_s)
                QTest::mouseClick(shown->findChild<QPushButton *>(u"approvalConfirm"_s), Qt::LeftButton);
            else if (how == u"cancel"_s)
                QTest::mouseClick(shown->findChild<QPushButton *>(u"approvalCancel"_s), Qt::LeftButton);
            else
                QTest::keyClick(secret, how == u"return"_s ? Qt::Key_Return : Qt::Key_Escape);
        });

        // ask() returns only after the timer lambda has closed the dialog.
        const ApprovalPrompt::Answer answer = dialog.ask(
            u"Admin approval required"_s, u"Enter the admin email and password to pause recording."_s, adminEmail);

        QCOMPARE(seen, QStringList({u"Admin approval required"_s,
                                    u"Enter the admin email and password to pause recording."_s, adminEmail,
                                    u"Admin email"_s, u"Admin password"_s}));
        QCOMPARE(answer.button, button);
        // The answer carries whatever address is in the field: the prefilled one, or the one typed
        // over it.
        QCOMPARE(answer.email, typedEmail.isEmpty() ? adminEmail : typedEmail);
        // The password comes back even when the user cancels. Judging it is left to the caller.
        QCOMPARE(answer.password, password);
        // Once the dialog has answered, the password field is emptied and the dialog is hidden.
        QCOMPARE(dialog.findChild<QLineEdit *>(u"approvalPassword"_s)->text(), QString());
        QVERIFY(!dialog.isVisible());
    }

    void alertsDoNotHoldUpTheCaller()
    {
        ApprovalDialog dialog;
        // alert() returns right away. The modal box stays open for the checks below and for
        // cleanup to close.
        dialog.alert(u"Admin credential unavailable"_s, u"Keychain status: -25300"_s);
        QMessageBox *alert = shownAlert();
        QVERIFY(alert);
        QVERIFY(alert->isModal());
        QCOMPARE(alert->text(), u"Admin credential unavailable"_s);
        QCOMPARE(alert->informativeText(), u"Keychain status: -25300"_s);
    }

    // The hook tests of other screens use: the preset answer goes through the
    // dialog's fields, and the admin account judges it as it would a typed one.
    void presetAnswersReachTheAdminAccount()
    {
        ScratchHome home;
        // The fake platform lives in a scratch home and starts from a fixed clock time, so the
        // account's store and settings begin empty.
        platform::fake::FakePlatform fake(home.path(), QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
        ApprovalDialog dialog;
        // The dialog serves as the account's approval prompt, so confirmAdminAction asks it.
        AdminAccount account(fake.clock, fake.secureStore, fake.secureRandom, fake.settings, dialog, false);
        account.setAuthorisedNotice(true);
        QVERIFY(account.create(adminEmail, password, password));

        // Spaces and upper case in the preset address still match. The account therefore
        // normalises the address before comparing it.
        dialog.presetNextAnswer({Button::Confirm, u"  ADMIN@studio.example"_s, password});
        QVERIFY(account.confirmAdminAction(u"log out"_s));
        QVERIFY(!shownAlert());
        // Even a preset answer passes through the password field, which is emptied afterwards.
        QCOMPARE(dialog.findChild<QLineEdit *>(u"approvalPassword"_s)->text(), QString());

        dialog.presetNextAnswer({Button::Confirm, adminEmail, u"wrong horse battery"_s});
        QVERIFY(!account.confirmAdminAction(u"log out"_s));
        QVERIFY(shownAlert());
        QCOMPARE(shownAlert()->text(), u"Admin credentials did not match"_s);
        shownAlert()->close();

        dialog.presetNextAnswer({Button::Cancel, adminEmail, password});
        // Cancel is refused even with the right credentials, and it shows no alert.
        QVERIFY(!account.confirmAdminAction(u"log out"_s));
        QVERIFY(!shownAlert());
    }
};

QTEST_MAIN(TestApprovalDialog)
#include "TestApprovalDialog.moc"
