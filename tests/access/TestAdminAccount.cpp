/*
 * Tests AdminAccount on an AccountWorld rebuilt before each test. The areas covered are setup with
 * its checks on address, password and notice; unlocking with its three-second throttle; the
 * remembered sign-in; password changes; approvals through the scripted prompt; and the demo
 * account. Each world->launch() is a relaunch, which shows what survives in the settings file and
 * the secure store. The last test scans every file in the scratch home for passwords and digests.
 */
#include "access/PasswordKDF.h"
#include "tests/access/AccountWorld.h"
#include "tests/support/SecureStoreUnderTest.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

using platform::SecureStore;

namespace {

// The same text answers a wrong address, a wrong password and a second setup, so the reply never
// tells which part was wrong.
const QString noMatch = u"Email or password does not match."_s;
const QString badAddress = u"Enter your admin email address."_s;

// Joins `times` copies of piece; with times 0 or less the result is empty.
QString repeated(const QString &piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

// The admin account's life. Runs on the in-memory store and, a second time,
// on the real Secret Service (see tests/access/CMakeLists.txt).
class TestAdminAccount : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AccountWorld> world;

    // Three seconds is the throttle window that opens after an evaluated unlock attempt, so the
    // next attempt is evaluated again.
    void afterThrottle() { world->clock.advance(3.0); }

private Q_SLOTS:
    // init() runs before every test function and every data row, so each starts on a new world
    // whose constructor has emptied the admin items.
    void init() { world = std::make_unique<AccountWorld>(secureStoreUnderTest()); }
    void cleanup() { world.reset(); }

    void setupNormalisesTheAddressAndUnlockIgnoresItsCapitals()
    {
        AdminAccount &admin = world->launch();
        QVERIFY(!admin.configured());
        admin.setAuthorisedNotice(true);
        // Surrounding spaces, the newline and the capitals are all dropped: the stored address
        // equals adminEmail.
        QVERIFY(admin.create(u"  Admin@Studio.EXAMPLE \n"_s, AccountWorld::password, AccountWorld::password));
        QCOMPARE(admin.email(), AccountWorld::adminEmail);
        QVERIFY(admin.configured());
        QVERIFY(admin.isUnlocked());
        QCOMPARE(admin.message(), QString());
        QCOMPARE(world->setting(u"adminEmail"_s).toString(), AccountWorld::adminEmail);
        QCOMPARE(world->setting(u"adminConfigured"_s).toBool(), true);

        const Credential stored = world->storedCredential();
        QCOMPARE(stored.email, AccountWorld::adminEmail);
        // The digest is derived again here from the password and the stored 32-byte salt, so the
        // stored digest must equal what PasswordKDF::derive gives for those inputs.
        QCOMPARE(stored.rounds, 210000u);
        QCOMPARE(stored.salt.size(), 32);
        QCOMPARE(stored.digest, PasswordKDF::derive(AccountWorld::password, stored.salt).value());

        // A relaunch is configured from what was saved but starts locked.
        AdminAccount &relaunched = world->launch();
        QVERIFY(relaunched.configured());
        QVERIFY(!relaunched.isUnlocked());
        QCOMPARE(relaunched.email(), AccountWorld::adminEmail);
        QSignalSpy unlocked(&relaunched, &AdminAccount::isUnlockedChanged);
        // The capitals differ from the stored address, yet the unlock succeeds and emits
        // isUnlockedChanged exactly once.
        relaunched.unlock(u"ADMIN@studio.Example"_s, AccountWorld::password);
        QVERIFY(relaunched.isUnlocked());
        QCOMPARE(relaunched.message(), QString());
        QCOMPARE(unlocked.count(), 1);
    }

    // The rows pin down these rules: at most 254 characters, no at-sign first or last, no inner
    // space, and no at-signs with other text between them. Two adjacent at-signs are accepted.
    void setupChecksTheAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("one at-sign") << u"a@b.example"_s << true;
        QTest::newRow("two adjacent at-signs") << u"a@@b.example"_s << true;
        // 2 + 244 + 8 characters make 254, which is accepted; the next row adds one b for 255,
        // which is refused.
        QTest::newRow("254 characters") << u"a@"_s + repeated(u"b"_s, 244) + u".example"_s << true;
        QTest::newRow("255 characters") << u"a@"_s + repeated(u"b"_s, 245) + u".example"_s << false;
        QTest::newRow("starts with at-sign") << u"@b.example"_s << false;
        QTest::newRow("ends with at-sign") << u"a.example@"_s << false;
        QTest::newRow("three parts") << u"a@b@c.example"_s << false;
        QTest::newRow("inner space") << u"a b@c.example"_s << false;
        QTest::newRow("no at-sign") << u"admin.example"_s << false;
        QTest::newRow("only spaces") << u"   "_s << false;
    }
    // A refused address writes nothing to the store and sets the address text as the message.
    void setupChecksTheAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        AdminAccount &admin = world->launch();
        admin.setAuthorisedNotice(true);
        QCOMPARE(admin.create(address, AccountWorld::password, AccountWorld::password), accepted);
        QCOMPARE(admin.configured(), accepted);
        QCOMPARE(admin.message(), accepted ? QString() : badAddress);
        QCOMPARE(world->store->copy(AccountWorld::credentialItem).status,
                 accepted ? SecureStore::success : SecureStore::itemNotFound);
    }

    // A password must reach 12 and equal its confirmation exactly: one changed capital is enough
    // for a refusal.
    void setupChecksThePassword_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("11 characters") << u"abcdefghijk"_s << u"abcdefghijk"_s << false;
        QTest::newRow("12 characters") << u"abcdefghijkl"_s << u"abcdefghijkl"_s << true;
        QTest::newRow("confirmation differs in one") << u"abcdefghijkl"_s << u"abcdefghijkL"_s << false;
        QTest::newRow("12 accented letters typed as 24 code points")
            << repeated(u"e\u0301"_s, 12) << repeated(u"e\u0301"_s, 12) << true;
        // 22 UTF-16 code units would pass a count of units, so this refusal shows the length is
        // not counted in code units; the accented row passes either way.
        QTest::newRow("11 emoji in 22 code units") << repeated(u"\U0001F600"_s, 11) << repeated(u"\U0001F600"_s, 11)
                                                   << false;
        // An empty password and confirmation are equal but too short.
        QTest::newRow("empty") << QString() << QString() << false;
    }
    void setupChecksThePassword()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(bool, accepted);
        AdminAccount &admin = world->launch();
        admin.setAuthorisedNotice(true);
        QCOMPARE(admin.create(AccountWorld::adminEmail, password, confirm), accepted);
        QCOMPARE(admin.message(), accepted ? QString() : u"Use at least 12 characters and match both passwords."_s);
        QCOMPARE(admin.configured(), accepted);
    }

    // Checks run in a fixed order: address, then password, then the authorised notice. Each
    // refusal reports only the first unmet check and leaves no setting and no store item.
    void setupAsksForTheNoticeOnlyAfterAddressAndPassword()
    {
        AdminAccount &admin = world->launch();
        QVERIFY(!admin.create(u"not an address"_s, AccountWorld::password, AccountWorld::password));
        QCOMPARE(admin.message(), badAddress);
        QVERIFY(!admin.create(AccountWorld::adminEmail, u"short"_s, u"short"_s));
        QCOMPARE(admin.message(), u"Use at least 12 characters and match both passwords."_s);
        QVERIFY(!admin.create(AccountWorld::adminEmail, AccountWorld::password, AccountWorld::password));
        QCOMPARE(admin.message(), u"Confirm that the Mac user has been informed."_s);
        QVERIFY(!admin.configured());
        QVERIFY(!world->setting(u"adminConfigured"_s).isValid());
        QCOMPARE(world->store->copy(AccountWorld::credentialItem).status, SecureStore::itemNotFound);

        admin.setAuthorisedNotice(true);
        QVERIFY(admin.create(AccountWorld::adminEmail, AccountWorld::password, AccountWorld::password));
    }

    // After setup, create() with a new address and password is refused with the no-match text, and
    // the stored credential stays identical.
    void setupHappensOnlyOnce()
    {
        AdminAccount &admin = world->setUp();
        const Credential first = world->storedCredential();
        admin.unlock(AccountWorld::adminEmail, u"wrong password!"_s);
        QCOMPARE(admin.message(), noMatch);

        QVERIFY(!admin.create(u"other@studio.example"_s, u"another password"_s, u"another password"_s));
        QCOMPARE(admin.message(), noMatch);
        QCOMPARE(admin.email(), AccountWorld::adminEmail);
        QCOMPARE(world->storedCredential(), first);
    }

    // A credential item already in the store while the settings say nothing is configured makes
    // create() fail. The store's status appears in the message, and the foreign item is left byte
    // for byte.
    void existingCredentialIsNeverOverwritten()
    {
        // The item survived while the settings were lost.
        const QByteArray foreign = Credential{u"old@studio.example"_s, "salt"_ba, "digest"_ba, 1000}.toJson();
        QCOMPARE(world->store->add(AccountWorld::credentialItem, foreign), SecureStore::success);

        AdminAccount &admin = world->launch();
        admin.setAuthorisedNotice(true);
        QVERIFY(!admin.create(AccountWorld::adminEmail, AccountWorld::password, AccountWorld::password));
        QCOMPARE(admin.message(),
                 u"Cannot save admin credential (-25299). Existing credentials are never overwritten."_s);
        QVERIFY(!admin.configured());
        QVERIFY(!admin.isUnlocked());
        QVERIFY(!world->setting(u"adminConfigured"_s).isValid());
        QCOMPARE(world->store->copy(AccountWorld::credentialItem).data, foreign);
    }

    // Time line: a wrong attempt at 0 s opens the window, the correct password at 1 s is refused
    // without being evaluated, and at 3 s it is accepted.
    void unlockIsThrottledForThreeSecondsAfterEachEvaluatedAttempt()
    {
        world->setUp();
        AdminAccount &admin = world->launch();
        admin.unlock(AccountWorld::adminEmail, u"wrong password!"_s);
        QCOMPARE(admin.message(), noMatch);

        // Inside the window even the right password gets the wait text.
        world->clock.advance(1.0);
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QCOMPARE(admin.message(), u"Wait a few seconds before trying again."_s);
        QVERIFY(!admin.isUnlocked());

        // Three seconds after the first attempt: the refused one did not extend the window.
        world->clock.advance(2.0);
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(admin.isUnlocked());
        QCOMPARE(admin.message(), QString());
    }

    // After the wrong attempt the clock is set back 3600 seconds, so now is an hour before the
    // last attempt; the correct password is still accepted at once.
    void clockSetBackDoesNotLockTheAdminOut()
    {
        world->setUp();
        AdminAccount &admin = world->launch();
        admin.unlock(AccountWorld::adminEmail, u"wrong password!"_s);
        world->clock.advance(-3600.0);
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(admin.isUnlocked());
    }

    void wrongAddressOrPasswordGetTheSameAnswer_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("password");
        QTest::newRow("wrong address") << u"other@studio.example"_s << AccountWorld::password;
        QTest::newRow("wrong password") << AccountWorld::adminEmail << u"correct horse batterY"_s;
        // The address is trimmed but the password is not: a trailing space makes it wrong.
        QTest::newRow("password with a trailing space") << AccountWorld::adminEmail << AccountWorld::password + u" "_s;
    }
    void wrongAddressOrPasswordGetTheSameAnswer()
    {
        QFETCH(QString, address);
        QFETCH(QString, password);
        world->setUp();
        AdminAccount &admin = world->launch();
        admin.unlock(address, password);
        QCOMPARE(admin.message(), noMatch);
        QVERIFY(!admin.isUnlocked());
    }

    // Turning off the password on open stores the remembered item and the setting. lock() deletes
    // the item while the setting stays off, and the next successful unlock writes the item back.
    // Turning the setting on deletes the item again.
    void rememberedSignInLastsUntilLockOrSwitchedOff()
    {
        AdminAccount &admin = world->setUp();
        admin.setRequirePasswordOnOpen(false);
        QVERIFY(world->hasRememberedSignIn());
        QCOMPARE(world->setting(u"requirePasswordOnOpen"_s).toBool(), false);
        QVERIFY(world->launch().isUnlocked());

        world->launch().lock();
        QVERIFY(!world->hasRememberedSignIn());
        AdminAccount &locked = world->launch();
        QVERIFY(!locked.isUnlocked());
        QVERIFY(!locked.requirePasswordOnOpen());

        locked.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(world->hasRememberedSignIn());
        AdminAccount &remembered = world->launch();
        QVERIFY(remembered.isUnlocked());

        remembered.setRequirePasswordOnOpen(true);
        QVERIFY(!world->hasRememberedSignIn());
        QVERIFY(!world->launch().isUnlocked());
    }

    // The remembered item is overwritten with a value that differs in its last character, and the
    // relaunch stays locked.
    void rememberedSignInMustHoldItsExactValue()
    {
        world->setUp().setRequirePasswordOnOpen(false);
        QCOMPARE(world->store->update(AccountWorld::rememberedItem, "cunprhxklj-kmwbd-o6"_ba), SecureStore::success);
        QVERIFY(!world->launch().isUnlocked());
    }

    // A password change keeps this run unlocked, but it deletes the remembered item and stores a
    // new salt, so the next launch wants the new password.
    void passwordChangeRetiresTheOldPasswordAndTheRememberedSignIn()
    {
        const QString newPassword = u"a completely new one"_s;
        AdminAccount &admin = world->setUp();
        admin.setRequirePasswordOnOpen(false);
        const Credential before = world->storedCredential();

        QVERIFY(admin.changePassword(AccountWorld::password, newPassword, newPassword));
        QCOMPARE(admin.message(), u"Admin password changed. The new password will be required next time."_s);
        QVERIFY(admin.isUnlocked());
        QVERIFY(!world->hasRememberedSignIn());
        const Credential after = world->storedCredential();
        QCOMPARE(after.email, before.email);
        QVERIFY(after.salt != before.salt);

        AdminAccount &relaunched = world->launch();
        QVERIFY(!relaunched.isUnlocked());
        relaunched.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QCOMPARE(relaunched.message(), noMatch);
        // The failed attempt with the old password opened the throttle window, which must pass
        // before the new password is tried.
        afterThrottle();
        relaunched.unlock(AccountWorld::adminEmail, newPassword);
        QVERIFY(relaunched.isUnlocked());
    }

    // Each refusal has its own text, and the stored credential compares equal afterwards.
    void passwordChangeRefusalsKeepTheCredential_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        const QString rule = u"Use at least 12 characters and match the new passwords."_s;
        QTest::newRow("new too short") << AccountWorld::password << u"short"_s << u"short"_s << rule;
        QTest::newRow("confirmation differs") << AccountWorld::password << u"new password one"_s
                                              << u"new password two"_s << rule;
        QTest::newRow("wrong current") << u"not the password"_s << u"new password one"_s << u"new password one"_s
                                       << u"Current password does not match."_s;
    }
    void passwordChangeRefusalsKeepTheCredential()
    {
        QFETCH(QString, current);
        QFETCH(QString, replacement);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        AdminAccount &admin = world->setUp();
        const Credential before = world->storedCredential();
        QVERIFY(!admin.changePassword(current, replacement, confirm));
        QCOMPARE(admin.message(), message);
        QCOMPARE(world->storedCredential(), before);
    }

    // Approvals go through the prompt, not the unlock form. The prompt is prefilled with the
    // stored address, and the typed address is trimmed and compared without case. A mismatch shows
    // one alert, while Cancel shows none.
    void approvalChecksTheAdminsAddressAndPassword()
    {
        AdminAccount &admin = world->setUp();
        QSignalSpy messages(&admin, &AdminAccount::messageChanged);
        world->prompt.script(ApprovalPrompt::Button::Confirm, u" ADMIN@studio.example"_s, AccountWorld::password);
        QVERIFY(admin.confirmAdminAction(u"pause recording"_s));
        QCOMPARE(world->prompt.asked.size(), 1);
        QCOMPARE(world->prompt.asked[0].messageText, u"Admin approval required"_s);
        // The informative text embeds the action passed to confirmAdminAction.
        QCOMPARE(world->prompt.asked[0].informativeText, u"Enter the admin email and password to pause recording."_s);
        QCOMPARE(world->prompt.asked[0].email, AccountWorld::adminEmail);

        world->prompt.script(ApprovalPrompt::Button::Confirm, AccountWorld::adminEmail, u"wrong password!"_s);
        QVERIFY(!admin.confirmAdminAction(u"log out"_s));
        QCOMPARE(world->prompt.alerts.size(), 1);
        QCOMPARE(world->prompt.alerts[0].messageText, u"Admin credentials did not match"_s);

        // Cancel returns false without an alert, even though the scripted credentials are correct.
        world->prompt.script(ApprovalPrompt::Button::Cancel, AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(!admin.confirmAdminAction(u"quit Corvane Studio"_s));
        QCOMPARE(world->prompt.alerts.size(), 1);

        QVERIFY(admin.isUnlocked());
        // No approval, matched or not, changed the message.
        QCOMPARE(messages.count(), 0);
        // Approvals are not unlock attempts: the throttle window is still closed.
        admin.lock();
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(admin.isUnlocked());
    }

    // On a locked account confirmAdminAction returns false without showing any prompt, and
    // changePassword is refused. Afterwards the message still reads the no-match text.
    void lockedDashboardCannotApproveOrChangeThePassword()
    {
        world->setUp();
        AdminAccount &admin = world->launch();
        admin.unlock(AccountWorld::adminEmail, u"wrong password!"_s);
        world->prompt.script(ApprovalPrompt::Button::Confirm, AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(!admin.confirmAdminAction(u"pause recording"_s));
        QVERIFY(world->prompt.asked.isEmpty());
        QVERIFY(!admin.changePassword(AccountWorld::password, u"new password one"_s, u"new password one"_s));
        QCOMPARE(admin.message(), noMatch);
    }

    // A preview launch is configured with the built-in demo address and cannot create a real
    // admin. It opens only with demoEmail and demoPassword exactly as given: the leading space
    // that setup would trim makes the address a mismatch here.
    void demoLoginOpensOnlyTheDemo()
    {
        AdminAccount &demo = world->launch(true);
        QVERIFY(demo.preview());
        QVERIFY(demo.configured());
        QVERIFY(!demo.isUnlocked());
        QCOMPARE(demo.email(), AdminAccount::demoEmail);

        demo.setAuthorisedNotice(true);
        QVERIFY(!demo.create(AccountWorld::adminEmail, AccountWorld::password, AccountWorld::password));
        demo.unlock(u" "_s + AdminAccount::demoEmail, AdminAccount::demoPassword.toString());
        QCOMPARE(demo.message(), u"Demo email or password does not match."_s);
        // No throttle in demo mode: the next attempt is evaluated at once.
        demo.unlock(AdminAccount::demoEmail.toString(), AdminAccount::demoPassword.toString());
        QVERIFY(demo.isUnlocked());
        QCOMPARE(demo.message(), QString());

        world->prompt.script(ApprovalPrompt::Button::Confirm, AdminAccount::demoEmail.toString(),
                             AdminAccount::demoPassword.toString());
        // Even when unlocked, the demo gets no approval prompt and cannot change the password.
        // Nothing reaches the store or a settings file.
        QVERIFY(!demo.confirmAdminAction(u"pause recording"_s));
        QVERIFY(world->prompt.asked.isEmpty());
        QVERIFY(!demo.changePassword(AdminAccount::demoPassword.toString(), u"new password one"_s,
                                     u"new password one"_s));
        QCOMPARE(world->store->copy(AccountWorld::credentialItem).status, SecureStore::itemNotFound);
        QVERIFY(!QFile::exists(world->settingsPath()));
    }

    void demoModeLeavesTheAdminsSignInAlone()
    {
        // The real admin asks for the password at every launch.
        world->setUp();
        // When the demo turns off the password on open, neither the remembered item nor the
        // setting is written.
        AdminAccount &demo = world->launch(true);
        demo.unlock(AdminAccount::demoEmail.toString(), AdminAccount::demoPassword.toString());
        demo.setRequirePasswordOnOpen(false);
        QVERIFY(!world->hasRememberedSignIn());
        QVERIFY(!world->setting(u"requirePasswordOnOpen"_s).isValid());
        QVERIFY(!world->launch().isUnlocked());

        // The real admin is remembered; the demo's log out does not forget them.
        world->launch().unlock(AccountWorld::adminEmail, AccountWorld::password);
        world->account().setRequirePasswordOnOpen(false);
        // world->account() is now the demo launched on this line, so turning the password back on
        // there touches nothing either. The admin's item survives both calls, and the next normal
        // launch opens unlocked.
        world->launch(true).lock();
        world->account().setRequirePasswordOnOpen(true);
        QVERIFY(world->hasRememberedSignIn());
        QVERIFY(world->launch().isUnlocked());
    }

    // Walks every file under the scratch home, hidden ones included, after setup, remembering,
    // lock, unlock and a password change. It fails if any file holds a password or a digest.
    void secretsStayInTheSecureStore()
    {
        const QString newPassword = u"a completely new one"_s;
        AdminAccount &admin = world->setUp();
        admin.setRequirePasswordOnOpen(false);
        const Credential first = world->storedCredential();
        admin.lock();
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(admin.isUnlocked());
        QVERIFY(admin.changePassword(AccountWorld::password, newPassword, newPassword));
        const Credential second = world->storedCredential();

        QList<QByteArray> secrets;
        // Each password is searched as UTF-8 and as raw UTF-16 bytes, two per code unit: the
        // 21-character setup password gives 42 bytes.
        for (const QString &p : {AccountWorld::password, newPassword})
            secrets << p.toUtf8() << QByteArray(reinterpret_cast<const char *>(p.utf16()), p.size() * 2);
        // Each digest is searched raw, in Base64 and in hex.
        for (const QByteArray &digest : {first.digest, second.digest})
            secrets << digest << digest.toBase64() << digest.toHex();

        int filesRead = 0;
        QDirIterator files(world->home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QByteArray content = readFile(path);
            ++filesRead;
            for (const QByteArray &secret : secrets)
                QVERIFY2(!content.contains(secret), qPrintable(path));
        }
        QVERIFY(filesRead > 0); // at least the settings file
    }
};

// Runs under a QCoreApplication without a GUI, so no display is needed.
QTEST_GUILESS_MAIN(TestAdminAccount)
#include "TestAdminAccount.moc"
