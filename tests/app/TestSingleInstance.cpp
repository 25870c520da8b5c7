#include "app/SingleInstance.h"
#include "tests/support/ScratchHome.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QTest>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

void makeOlder(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-60), QFileDevice::FileModificationTime));
}

// What a lock file names as its owner: the process id, 0 when none.
qint64 owner(const QString &lock)
{
    qint64 pid = 0;
    return QLockFile(lock).getLockInfo(&pid, nullptr, nullptr) ? pid : 0;
}

} // namespace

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
        const QString lock = runtime.file(u"quillmere.lock"_s);
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-3), QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(!SingleInstance(runtime.path()).acquire());
    }

    // A copy killed while it wrote the lock leaves it naming no one. No
    // process holds such a lock, so the next copy takes it over; refusing
    // would keep every later start from recording.
    void lockNamingNoOneIsTakenOver_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("cut before the process id ends") << QByteArray("4");
        QTest::newRow("no process id") << QByteArray("\nquillmere\nstudio-mac\n");
    }

    void lockNamingNoOneIsTakenOver()
    {
        QFETCH(QByteArray, contents);
        ScratchHome runtime;
        const QString lock = runtime.file(u"quillmere.lock"_s);
        writeFile(lock, contents);
        makeOlder(lock);
        SingleInstance copy(runtime.path());
        QVERIFY(copy.acquire());
        QCOMPARE(owner(lock), QCoreApplication::applicationPid());
    }

    // A copy starting this instant creates the lock empty and names itself a
    // moment later; it gets that moment.
    void lockBeingWrittenIsLeftToItsWriter()
    {
        ScratchHome runtime;
        QByteArray naming; // what a living copy writes: this process
        {
            QLockFile elsewhere(runtime.file(u"elsewhere.lock"_s));
            QVERIFY(elsewhere.tryLock(0));
            naming = readFile(runtime.file(u"elsewhere.lock"_s));
        }
        const QString lock = runtime.file(u"quillmere.lock"_s);
        writeFile(lock, QByteArray());
        std::thread writing([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            writeFile(lock, naming);
        });
        const bool taken = SingleInstance(runtime.path()).acquire();
        writing.join();
        QVERIFY(!taken);
    }

    // A lock that a running copy holds stays held, even if what it names was lost.
    void heldLockNamingNoOneStaysHeld()
    {
        ScratchHome runtime;
        SingleInstance first(runtime.path());
        QVERIFY(first.acquire());
        const QString lock = runtime.file(u"quillmere.lock"_s);
        writeFile(lock, QByteArray());
        makeOlder(lock);
        QVERIFY(!SingleInstance(runtime.path()).acquire());
    }
};

QTEST_MAIN(TestSingleInstance)
#include "TestSingleInstance.moc"
