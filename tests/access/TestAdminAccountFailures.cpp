/*
 * Tests AdminAccount on an in-memory FakeSecureStore that can be told to fail chosen operations,
 * with a FakeSecureRandom that can be made to fail. Each test injects one failure and checks the
 * exact text the admin sees. It also checks that the account stays shut or unconfigured. Where
 * needed, the test then clears the failures and relaunches, to show the old credential still
 * works.
 */
#include "platform/fake/FakeSecureStore.h"
#include "tests/access/AccountWorld.h"
#include "tests/support/SingleQuotedJson.h"

#include <QTest>

using namespace Qt::StringLiterals;

using platform::SecureStore;
using Operation = platform::fake::FakeSecureStore::Operation;

namespace {

// Every store failure below is injected as interactionNotAllowed, and each expected text carries
// -25308.
const QString unavailable =
    u"Admin credential unavailable. Unlock the login Keychain or restore the original app. Keychain status: -25308"_s;

} // namespace

// The account when the secure store, the random source or the stored
// credential fail: the texts the admin sees, and nothing lost or half-written.
class TestAdminAccountFailures : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AccountWorld> world;
    // Points into the fake that world owns. It stays valid until cleanup() resets world, and it
    // lets tests inject failures after ownership has moved.
    platform::fake::FakeSecureStore *store = nullptr;

private Q_SLOTS:
    void init()
    {
        // The raw pointer is taken before std::move hands ownership to the world.
        auto fake = std::make_unique<platform::fake::FakeSecureStore>();
        store = fake.get();
        world = std::make_unique<AccountWorld>(std::move(fake));
    }
    void cleanup() { world.reset(); }

    // With every copy failing, approval, password change and unlock all report the unavailable
    // text and all three refuse.
    void unreadableCredentialKeepsTheDashboardShut()
    {
        AdminAccount &admin = world->setUp();
        store->failWith(Operation::Copy, SecureStore::interactionNotAllowed);

        world->prompt.script(ApprovalPrompt::Button::Confirm, AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(!admin.confirmAdminAction(u"log out"_s));
        QCOMPARE(world->prompt.alerts.size(), 1);
        QCOMPARE(world->prompt.alerts[0].messageText, u"Admin credential unavailable"_s);
        QCOMPARE(world->prompt.alerts[0].informativeText, unavailable);

        QVERIFY(!admin.changePassword(AccountWorld::password, u"new password one"_s, u"new password one"_s));
        QCOMPARE(admin.message(), unavailable);

        admin.lock();
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QCOMPARE(admin.message(), unavailable);
        QVERIFY(!admin.isUnlocked());

        // Nothing was rewritten: once the store answers again, the password works.
        store->clearFailures();
        // Three seconds pass, so the throttle window cannot refuse the retry.
        world->clock.advance(3.0);
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(admin.isUnlocked());
    }

    // Damaged payloads are written over a good credential. Unreadable bytes and empty data get the
    // format text, a missing rounds field gets the missing text, and rounds of 0 give an error
    // from PasswordKDF.
    void damagedCredentialIsReportedNotTrusted_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("message");
        const QString malformed = u"The data couldn't be read because it isn't in the correct format."_s;
        QTest::newRow("not JSON") << "\xff\xfe garbage"_ba << malformed;
        QTest::newRow("empty") << QByteArray() << malformed;
        QTest::newRow("no rounds")
            << json("{'email':'admin@studio.example','salt':'AA==','digest':'AA=='}")
            << u"The data couldn't be read because it is missing."_s;
        QTest::newRow("zero rounds")
            << json("{'email':'admin@studio.example','salt':'AA==','digest':'AA==','rounds':0}")
            << u"The operation could not be completed. (PasswordKDF error -4300.)"_s;
    }
    void damagedCredentialIsReportedNotTrusted()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, message);
        world->setUp();
        // update() replaces the item's bytes directly, without going through the account.
        QCOMPARE(store->update(AccountWorld::credentialItem, data), SecureStore::success);
        AdminAccount &admin = world->launch();
        admin.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QCOMPARE(admin.message(), message);
        QVERIFY(!admin.isUnlocked());
        // The damaged data is left as it was, neither repaired nor deleted.
        QCOMPARE(store->copy(AccountWorld::credentialItem).data, data);
    }

    // When adding the credential fails, the email, the configured flag and the settings file all
    // stay unset; the file is not even created.
    void credentialThatCannotBeSavedChangesNothing()
    {
        store->failWith(Operation::Add, SecureStore::interactionNotAllowed);
        AdminAccount &admin = world->launch();
        admin.setAuthorisedNotice(true);
        QVERIFY(!admin.create(AccountWorld::adminEmail, AccountWorld::password, AccountWorld::password));
        QCOMPARE(admin.message(),
                 u"Cannot save admin credential (-25308). Existing credentials are never overwritten."_s);
        QVERIFY(!admin.configured());
        QVERIFY(!admin.isUnlocked());
        QCOMPARE(admin.email(), QString());
        QVERIFY(!QFile::exists(world->settingsPath()));
    }

    void randomSourceFailureAtSetup()
    {
        // Salt generation fails before anything reaches the store.
        world->random.setFailing(true);
        AdminAccount &admin = world->launch();
        admin.setAuthorisedNotice(true);
        QVERIFY(!admin.create(AccountWorld::adminEmail, AccountWorld::password, AccountWorld::password));
        QCOMPARE(admin.message(), u"The operation could not be completed. (Random error 1.)"_s);
        QVERIFY(!admin.configured());
        QCOMPARE(store->copy(AccountWorld::credentialItem).status, SecureStore::itemNotFound);
    }

    void passwordChangeThatCannotCompleteKeepsTheOldPassword_data()
    {
        QTest::addColumn<bool>("randomFails");
        QTest::addColumn<QString>("message");
        QTest::newRow("no random salt") << true << u"Could not create a new password salt."_s;
        QTest::newRow("update refused") << false << u"Could not update the admin password (Keychain -25308)."_s;
    }
    // Either no new salt can be drawn or the store refuses the update. Both cases leave the old
    // password working after a relaunch.
    void passwordChangeThatCannotCompleteKeepsTheOldPassword()
    {
        QFETCH(bool, randomFails);
        QFETCH(QString, message);
        AdminAccount &admin = world->setUp();
        world->random.setFailing(randomFails);
        if (!randomFails)
            store->failWith(Operation::Update, SecureStore::interactionNotAllowed);
        QVERIFY(!admin.changePassword(AccountWorld::password, u"new password one"_s, u"new password one"_s));
        QCOMPARE(admin.message(), message);

        store->clearFailures();
        AdminAccount &relaunched = world->launch();
        relaunched.unlock(AccountWorld::adminEmail, AccountWorld::password);
        QVERIFY(relaunched.isUnlocked());
    }

    // When saving the remembered item fails, this run stays unlocked with a message saying so. The
    // next launch asks for the password, because no item was saved.
    void signInThatCannotBeRememberedStillOpensThisRun()
    {
        AdminAccount &admin = world->setUp();
        store->failWith(Operation::Add, SecureStore::interactionNotAllowed);
        admin.setRequirePasswordOnOpen(false);
        QCOMPARE(admin.message(),
                 u"Signed in for this session. macOS could not remember the sign-in (Keychain -25308)."_s);
        QVERIFY(admin.isUnlocked());
        store->clearFailures();
        QVERIFY(!world->launch().isUnlocked());
    }
};

QTEST_GUILESS_MAIN(TestAdminAccountFailures)
#include "TestAdminAccountFailures.moc"
