#include "platform/fake/FakePlatform.h"
#include "platform/linux/LogindSessionMonitor.h"
#include "recording/Tracker.h"
#include "tests/platform/DBusMock.h"
#include "tests/support/LockedAdmin.h"
#include "tests/support/ScratchHome.h"

#include <QDBusArgument>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::linux_desktop::LogindSessionMonitor;

namespace {

const QString sessionPath = u"/org/freedesktop/login1/session/c1"_s;
const QString sessionInterface = u"org.freedesktop.login1.Session"_s;
const QString mockInterface = u"org.freedesktop.DBus.Mock"_s;

// One call on a mock that makes it send a notice.
struct Notice
{
    QString mock; // "logind", "gnome" or "freedesktop"
    QString path;
    QString interface;
    QString method;
    QVariantList arguments;
};

Notice emitted(const QString &mock, const QString &path, const QString &interface, const QString &signal, bool value)
{
    return {mock, path, mockInterface, u"EmitSignal"_s, {interface, signal, u"b"_s, QVariantList{value}}};
}

// A recorder on a scripted desktop whose session notices come from logind
// and the screen savers on the private buses.
struct NoticeRig
{
    NoticeRig() : fake(home.path(), QDateTime::currentDateTimeUtc())
    {
        fake.settings.setValue(u"consent"_s, true);
        fake.settings.setValue(u"running"_s, true);
        fake.inputClock.allowed = true;
        fake.workspace.front = platform::FrontApp{u"org.example.Editor"_s, u"Editor"_s, 42};
        tracker = std::make_unique<Tracker>(platform, admin.account, Tracker::Options{.ownTimer = false});
    }
    QString tick()
    {
        fake.clock.advance(1);
        tracker->tick();
        return tracker->currentState();
    }

    ScratchHome home;
    platform::fake::FakePlatform fake;
    LogindSessionMonitor monitor{QDBusConnection::systemBus(), QDBusConnection::sessionBus()};
    platform::Platform platform = fake.with({.sessionMonitor = &monitor});
    LockedAdmin admin{fake};
    std::unique_ptr<Tracker> tracker;
};

} // namespace

Q_DECLARE_METATYPE(Notice)

class TestSessionNotices : public QObject
{
    Q_OBJECT

    std::unique_ptr<DBusMock> m_logind;
    std::unique_ptr<DBusMock> m_gnome;
    std::unique_ptr<DBusMock> m_freedesktop;

    void send(const Notice &notice)
    {
        const DBusMock &mock = notice.mock == u"logind"_s ? *m_logind
                               : notice.mock == u"gnome"_s ? *m_gnome
                                                           : *m_freedesktop;
        const QDBusMessage reply = mock.call(notice.path, notice.interface, notice.method, notice.arguments);
        QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }

    // The sleep delays logind holds for us.
    int sleepDelays()
    {
        const QDBusMessage reply = m_logind->call(u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s,
                                                  u"ListInhibitors"_s);
        int count = 0;
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString what, who, why, mode;
            uint uid = 0, pid = 0;
            list.beginStructure();
            list >> what >> who >> why >> mode >> uid >> pid;
            list.endStructure();
            count += what == u"sleep"_s && mode == u"delay"_s ? 1 : 0;
        }
        list.endArray();
        return count;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!DBusMock::missing().isEmpty())
            return;
        m_logind = std::make_unique<DBusMock>(DBusMock::Bus::System, u"org.freedesktop.login1"_s,
                                              QStringList{u"--template"_s, u"logind"_s});
        m_gnome = std::make_unique<DBusMock>(DBusMock::Bus::Session, u"org.gnome.ScreenSaver"_s,
                                             QStringList{u"--template"_s, u"gnome_screensaver"_s});
        m_freedesktop = std::make_unique<DBusMock>(
            DBusMock::Bus::Session, u"org.freedesktop.ScreenSaver"_s,
            QStringList{u"org.freedesktop.ScreenSaver"_s, u"/org/freedesktop/ScreenSaver"_s,
                        u"org.freedesktop.ScreenSaver"_s});
        QVERIFY(m_logind->ready() && m_gnome->ready() && m_freedesktop->ready());
        const QDBusMessage session = m_logind->control(u"/org/freedesktop/login1"_s, u"AddSession"_s,
                                                       {u"c1"_s, u"seat0"_s, 1000u, u"alice"_s, true});
        QVERIFY2(session.type() == QDBusMessage::ReplyMessage, qPrintable(session.errorMessage()));
        qputenv("XDG_SESSION_ID", "c1");
    }

    void noticesReachTheRecorder_data()
    {
        QTest::addColumn<Notice>("start");
        QTest::addColumn<Notice>("end");
        QTest::addColumn<QString>("state");
        const auto lockedHint = [](bool locked) {
            return Notice{u"logind"_s, sessionPath, sessionInterface, u"SetLockedHint"_s, {locked}};
        };
        const auto active = [](bool isActive) {
            return Notice{u"logind"_s, sessionPath, mockInterface, u"UpdateProperties"_s,
                          {sessionInterface, QVariantMap{{u"Active"_s, isActive}}}};
        };
        const auto gnome = [](bool on) {
            return Notice{u"gnome"_s, u"/org/gnome/ScreenSaver"_s, u"org.gnome.ScreenSaver"_s, u"SetActive"_s, {on}};
        };
        const auto freedesktop = [](bool on) {
            return emitted(u"freedesktop"_s, u"/org/freedesktop/ScreenSaver"_s, u"org.freedesktop.ScreenSaver"_s,
                           u"ActiveChanged"_s, on);
        };
        const auto sleep = [](bool start) {
            return emitted(u"logind"_s, u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s,
                           u"PrepareForSleep"_s, start);
        };
        QTest::newRow("session lock state") << lockedHint(true) << lockedHint(false) << u"locked"_s;
        QTest::newRow("session Lock and Unlock signals")
            << Notice{u"logind"_s, sessionPath, sessionInterface, u"Lock"_s, {}}
            << Notice{u"logind"_s, sessionPath, sessionInterface, u"Unlock"_s, {}} << u"locked"_s;
        QTest::newRow("GNOME screen saver") << gnome(true) << gnome(false) << u"locked"_s;
        QTest::newRow("freedesktop screen saver") << freedesktop(true) << freedesktop(false) << u"locked"_s;
        QTest::newRow("session switched away and back") << active(false) << active(true) << u"locked"_s;
        QTest::newRow("sleep and wake") << sleep(true) << sleep(false) << u"sleep"_s;
    }
    void noticesReachTheRecorder()
    {
        if (const QString missing = DBusMock::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QFETCH(Notice, start);
        QFETCH(Notice, end);
        QFETCH(QString, state);
        NoticeRig rig;
        QCOMPARE(rig.tick(), u"active"_s);
        send(start);
        QTRY_COMPARE(rig.tick(), state);
        send(end);
        QTRY_COMPARE(rig.tick(), u"active"_s);
    }

    void sessionLockedBeforeTheRecorderStarted()
    {
        if (const QString missing = DBusMock::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        send({u"logind"_s, sessionPath, sessionInterface, u"SetLockedHint"_s, {true}});
        {
            NoticeRig rig;
            QVERIFY(rig.monitor.sessionLocked());
            QCOMPARE(rig.tick(), u"locked"_s);
        }
        send({u"logind"_s, sessionPath, sessionInterface, u"SetLockedHint"_s, {false}});
    }

    void sleepWaitsForTheLogThenLetsTheComputerGo()
    {
        if (const QString missing = DBusMock::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        NoticeRig rig;
        QTRY_COMPARE(sleepDelays(), 1);
        for (int i = 0; i < 3; ++i)
            rig.tick();
        const QString dayFile = rig.tracker->root() + u'/' + rig.tracker->today() + u".jsonl"_s;
        QVERIFY(readFile(dayFile).isEmpty());

        QSignalSpy slept(&rig.monitor, &platform::SessionMonitor::willSleep);
        send(emitted(u"logind"_s, u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s,
                     u"PrepareForSleep"_s, true));
        QVERIFY(slept.wait());
        QCOMPARE(readFile(dayFile).count('\n'), 3);
        QTRY_COMPARE(sleepDelays(), 0);

        send(emitted(u"logind"_s, u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s,
                     u"PrepareForSleep"_s, false));
        QTRY_COMPARE(sleepDelays(), 1);
    }

    void powerOffIsNoticed()
    {
        if (const QString missing = DBusMock::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        NoticeRig rig;
        QSignalSpy powerOff(&rig.monitor, &platform::SessionMonitor::willPowerOff);
        // A shutdown called off is no notice.
        for (bool start : {false, true})
            send(emitted(u"logind"_s, u"/org/freedesktop/login1"_s, u"org.freedesktop.login1.Manager"_s,
                         u"PrepareForShutdown"_s, start));
        QVERIFY(powerOff.wait());
        QCOMPARE(powerOff.count(), 1);
    }

    void withoutBusesTheRecorderCarriesOn()
    {
        ScratchHome home;
        platform::fake::FakePlatform fake(home.path(), QDateTime::currentDateTimeUtc());
        LogindSessionMonitor monitor(QDBusConnection(u"no system bus"_s), QDBusConnection(u"no session bus"_s));
        QVERIFY(!monitor.sessionLocked());
        platform::Platform platform = fake.with({.sessionMonitor = &monitor});
        fake.settings.setValue(u"consent"_s, true);
        fake.settings.setValue(u"running"_s, true);
        LockedAdmin admin(fake);
        Tracker tracker(platform, admin.account, {.ownTimer = false});
        fake.clock.advance(1);
        tracker.tick();
        QCOMPARE(tracker.samples().size(), 1);
        QVERIFY(tracker.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSessionNotices)
#include "TestSessionNotices.moc"
