#include "platform/linux/SecretServiceStore.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QTest>

using namespace Qt::StringLiterals;

using platform::SecureStore;
using platform::linux_desktop::SecretServiceStore;

// The Secret Service in the states a desktop can leave it in. Each function is
// run by its own test entry, on the private bus that with-secret-service.sh
// prepares: a real keyring that the test locks, or a service that never answers.
class TestSecretServiceStore : public QObject
{
    Q_OBJECT

private:
    const SecureStore::Query stored{u"studio.corvane.recorder.test.locked"_s, u"local-admin"_s};

    // Locks the login keyring the way the desktop does when the user locks it.
    static void lockDefaultCollection()
    {
        QDBusInterface secrets(u"org.freedesktop.secrets"_s, u"/org/freedesktop/secrets"_s,
                               u"org.freedesktop.Secret.Service"_s, QDBusConnection::sessionBus());
        const QDBusReply<QDBusObjectPath> collection = secrets.call(u"ReadAlias"_s, u"default"_s);
        QVERIFY2(collection.isValid(), qPrintable(collection.error().message()));
        const QDBusMessage locked =
            secrets.call(u"Lock"_s, QVariant::fromValue(QList<QDBusObjectPath>{collection.value()}));
        QVERIFY2(locked.type() == QDBusMessage::ReplyMessage, qPrintable(locked.errorMessage()));
    }

private Q_SLOTS:
    void lockedKeyringAnswersInteractionNotAllowed()
    {
        SecretServiceStore store;
        QCOMPARE(store.add(stored, "data"_ba), SecureStore::success);
        lockDefaultCollection();

        // With no display the unlock prompt cannot be shown; the item stays locked.
        QCOMPARE(store.copy(stored).status, SecureStore::interactionNotAllowed);
        QCOMPARE(store.update(stored, "other"_ba), SecureStore::interactionNotAllowed);
        QCOMPARE(store.add({stored.service, u"someone-else"_s}, "data"_ba), SecureStore::interactionNotAllowed);
        // A locked item still exists, so it is never replaced.
        QCOMPARE(store.add(stored, "other"_ba), SecureStore::duplicateItem);
    }

    void silentServiceGivesUpAtTheDeadline()
    {
        // Without the deadline each call would wait for D-Bus's own 25-second
        // time-out and then report the store as unavailable.
        SecretServiceStore store(std::chrono::milliseconds(300));
        QCOMPARE(store.copy(stored).status, SecureStore::interactionNotAllowed);
        QCOMPARE(store.add(stored, "data"_ba), SecureStore::interactionNotAllowed);
        QCOMPARE(store.remove(stored), SecureStore::interactionNotAllowed);
    }
};

QTEST_GUILESS_MAIN(TestSecretServiceStore)
#include "TestSecretServiceStore.moc"
