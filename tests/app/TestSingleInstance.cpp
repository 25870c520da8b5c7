#include "app/SingleInstance.h"
#include "tests/support/ScratchHome.h"

#include <QTest>

// One copy of the recorder per user.
class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondCopyIsRefusedWhileTheFirstRuns()
    {
        ScratchHome runtime;
        auto first = std::make_unique<SingleInstance>(runtime.path());
        QVERIFY(first->acquire());
        SingleInstance second(runtime.path());
        QVERIFY(!second.acquire());
        first.reset();
        QVERIFY(second.acquire());
    }

    // The lock must not go stale with age: a recorder runs for days.
    void heldLockNeverAges()
    {
        ScratchHome runtime;
        SingleInstance first(runtime.path());
        QVERIFY(first.acquire());
        const QString lock = runtime.file(QStringLiteral("quillmere.lock"));
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3), QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(!SingleInstance(runtime.path()).acquire());
    }
};

QTEST_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
