#include "tests/support/ScratchHome.h"

#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

// The program itself, started as the desktop, the watchdog or a user would:
// in a scratch home without a display, recording from the start.
class TestRunningCopies : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ScratchHome> home;
    std::vector<std::unique_ptr<QProcess>> copies;

    QString lockFile() const { return home->file(u"run/quillmere.lock"_s); }
    QString dayFolder() const { return home->file(u"data/Quillmere"_s); }

    QProcess &start(const QStringList &arguments = {})
    {
        auto copy = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_s, home->path());
        environment.insert(u"XDG_RUNTIME_DIR"_s, home->file(u"run"_s));
        environment.insert(u"XDG_CONFIG_HOME"_s, home->file(u"config"_s));
        environment.insert(u"XDG_DATA_HOME"_s, home->file(u"data"_s));
        environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        environment.remove(u"DISPLAY"_s);
        // No session bus: nothing of the user's real desktop is touched.
        environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"unix:path="_s + home->file(u"no-bus"_s));
        copy->setProcessEnvironment(environment);
        copy->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy->start(QStringLiteral(QUILLMERE_BINARY), arguments);
        if (!copy->waitForStarted())
            qFatal("quillmere did not start");
        copies.push_back(std::move(copy));
        return *copies.back();
    }

    static bool stillRunningAfter(QProcess &copy, int ms)
    {
        return !copy.waitForFinished(ms) && copy.state() == QProcess::Running;
    }

    QByteArray dayLogs() const
    {
        QByteArray all;
        for (const QFileInfo &log : QDir(dayFolder()).entryInfoList({u"*.jsonl"_s}, QDir::Files))
            all += readFile(log.filePath());
        return all;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<ScratchHome>();
        QVERIFY(QDir().mkpath(home->file(u"run"_s)));
        QFile::setPermissions(home->file(u"run"_s), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSettings settings(home->file(u"config/Quillmere/quillmere.conf"_s), QSettings::IniFormat);
        settings.setValue(u"consent"_s, true);
        settings.setValue(u"running"_s, true);
    }
    void cleanup()
    {
        for (auto &copy : copies) {
            copy->kill();
            copy->waitForFinished();
        }
        copies.clear();
        home.reset();
    }

    // The watchdog starts a copy while one runs: it must leave at once.
    void secondCopyLeavesAtOnce()
    {
        QProcess &first = start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockFile()), 10'000);
        QProcess &second = start();
        QVERIFY(second.waitForFinished(10'000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        // The demonstration records nothing and does not count as a copy.
        QVERIFY(stillRunningAfter(start({u"--preview"_s}), 1500));
    }

    void lockOfAKilledCopyIsTakenOver()
    {
        QProcess &first = start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockFile()), 10'000);
        ::kill(pid_t(first.processId()), SIGKILL);
        QVERIFY(first.waitForFinished());
        QVERIFY(stillRunningAfter(start(), 2000));
    }

    // Logging out or shutting down ends the process with SIGTERM: what the
    // recorder holds reaches the day log first.
    void terminationWritesWhatTheRecorderHolds()
    {
        QProcess &copy = start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(lockFile()), 10'000);
        QVERIFY(stillRunningAfter(copy, 2500)); // two ticks or so, short of the five-tick flush
        QCOMPARE(dayLogs(), QByteArray());
        ::kill(pid_t(copy.processId()), SIGTERM);
        QVERIFY(copy.waitForFinished(10'000));
        QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
        QCOMPARE(copy.exitCode(), 0);
        QVERIFY(dayLogs().count('\n') >= 1);
        QVERIFY(!QFile::exists(lockFile()));
    }
};

QTEST_GUILESS_MAIN(TestRunningCopies)
#include "TestRunningCopies.moc"
