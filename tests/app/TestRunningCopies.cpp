#include "tests/support/ProgramInScratchHome.h"

#include <QDir>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

// The program itself, started as the desktop, the watchdog or a user would:
// in a scratch home without a display, recording from the start.
class TestRunningCopies : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ProgramInScratchHome> program;

    static bool stillRunningAfter(QProcess &copy, int ms)
    {
        return !copy.waitForFinished(ms) && copy.state() == QProcess::Running;
    }

    QByteArray dayLogs() const
    {
        QByteArray all;
        for (const QFileInfo &log : QDir(program->dayFolder()).entryInfoList({u"*.jsonl"_s}, QDir::Files))
            all += readFile(log.filePath());
        return all;
    }

private Q_SLOTS:
    void init()
    {
        program = std::make_unique<ProgramInScratchHome>(QStringLiteral(QUILLMERE_BINARY));
        program->setUpRecording();
    }
    void cleanup() { program.reset(); }

    // The watchdog starts a copy while one runs: it must leave at once.
    void secondCopyLeavesAtOnce()
    {
        QProcess &first = program->start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program->lockFile()), 10'000);
        QProcess &second = program->start();
        QVERIFY(second.waitForFinished(10'000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // The demonstration records nothing and does not count as a copy.
        QVERIFY(stillRunningAfter(program->start({u"--preview"_s}), 1500));
    }

    void lockOfAKilledCopyIsTakenOver()
    {
        QProcess &first = program->start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program->lockFile()), 10'000);
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished());
        QVERIFY(stillRunningAfter(program->start(), 2000));
    }

    // Logging out or shutting down ends the process with SIGTERM: what the
    // recorder holds reaches the day log first.
    void terminationWritesWhatTheRecorderHolds()
    {
        QProcess &copy = program->start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program->lockFile()), 10'000);
        QVERIFY(stillRunningAfter(copy, 2500)); // two ticks or so, short of the five-tick flush
        QCOMPARE(dayLogs(), QByteArray());
        ::kill(pid_t(copy.processId()), SIGTERM);
        QVERIFY(copy.waitForFinished(10'000));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        QVERIFY(dayLogs().count('\n') >= 1);
        QVERIFY(!QFile::exists(program->lockFile()));
    }
};

QTEST_GUILESS_MAIN(TestRunningCopies)
#include "TestRunningCopies.moc"
