#include "tests/support/SecureStoreUnderTest.h"

#include <QTest>

using namespace Qt::StringLiterals;

using platform::SecureStore;

// What the admin account relies on from any secure store: run against the fake
// and, through with-secret-service.sh, against the real Secret Service.
class TestSecureStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<SecureStore> store = secureStoreUnderTest();

    // Each test works on items of its own, so runs against a real keyring
    // do not see each other's leftovers.
    static SecureStore::Query item(const QString &account = u"local-admin"_s)
    {
        return {u"studio.corvane.recorder.test.%1"_s.arg(QString::fromLatin1(QTest::currentTestFunction())), account};
    }

private Q_SLOTS:
    void addRefusesADuplicateAndKeepsTheFirstData()
    {
        QCOMPARE(store->add(item(), "first"_ba), SecureStore::success);
        QCOMPARE(store->add(item(), "second"_ba), SecureStore::duplicateItem);
        const SecureStore::Copied copied = store->copy(item());
        QCOMPARE(copied.status, SecureStore::success);
        QCOMPARE(copied.data, "first"_ba);
    }

    void itemsAreNamedByServiceAndAccount()
    {
        const SecureStore::Query other{item().service + u".other"_s, item().account};
        QCOMPARE(store->add(item(u"one"_s), "one"_ba), SecureStore::success);
        QCOMPARE(store->add(item(u"two"_s), "two"_ba), SecureStore::success);
        QCOMPARE(store->add(other, "other"_ba), SecureStore::success);
        QCOMPARE(store->copy(item(u"one"_s)).data, "one"_ba);
        QCOMPARE(store->copy(item(u"two"_s)).data, "two"_ba);
        QCOMPARE(store->copy(other).data, "other"_ba);
    }

    void dataComesBackByteForByte()
    {
        QByteArray everyByte;
        for (int b = 0; b < 256; ++b)
            everyByte.append(char(b));
        QCOMPARE(store->add(item(), everyByte), SecureStore::success);
        QCOMPARE(store->copy(item()).data, everyByte);
    }

    void updateReplacesTheDataOfAnExistingItemOnly()
    {
        QCOMPARE(store->update(item(), "new"_ba), SecureStore::itemNotFound);
        QCOMPARE(store->copy(item()).status, SecureStore::itemNotFound);

        QCOMPARE(store->add(item(), "old"_ba), SecureStore::success);
        QCOMPARE(store->update(item(), "new"_ba), SecureStore::success);
        QCOMPARE(store->copy(item()).data, "new"_ba);
        // Still the one item: adding under the same name is still refused.
        QCOMPARE(store->add(item(), "third"_ba), SecureStore::duplicateItem);
    }

    void removeDeletesOnce()
    {
        QCOMPARE(store->add(item(), "x"_ba), SecureStore::success);
        QCOMPARE(store->remove(item()), SecureStore::success);
        QCOMPARE(store->copy(item()).status, SecureStore::itemNotFound);
        QCOMPARE(store->remove(item()), SecureStore::itemNotFound);
        QCOMPARE(store->add(item(), "again"_ba), SecureStore::success);
        QCOMPARE(store->copy(item()).data, "again"_ba);
    }
};

QTEST_GUILESS_MAIN(TestSecureStore)
#include "TestSecureStore.moc"
