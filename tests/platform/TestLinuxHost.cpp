#include "platform/linux/LinuxHost.h"
#include "tests/platform/DBusMock.h"
#include "tests/support/ScratchHome.h"

#include <QDBusVariant>
#include <QSysInfo>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::linux_desktop::LinuxHost;

class TestLinuxHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void machineInfoWhenHostnamedIsAbsent_data()
    {
        QTest::addColumn<QByteArray>("machineInfo"); // null: no file
        QTest::addColumn<QString>("name");           // empty: the host name
        QTest::newRow("double quotes with escapes")
            << "PRETTY_HOSTNAME=\"Anna's \\\"Cutting\\\" Mac\"\n"_ba << u"Anna's \"Cutting\" Mac"_s;
        QTest::newRow("single quotes") << "PRETTY_HOSTNAME='Studio 2'\n"_ba << u"Studio 2"_s;
        QTest::newRow("unquoted, escaped space") << "PRETTY_HOSTNAME=Edit\\ Bay\n"_ba << u"Edit Bay"_s;
        QTest::newRow("among other keys, the last assignment")
            << "ICON_NAME=computer\nPRETTY_HOSTNAME=Old\n# PRETTY_HOSTNAME=Comment\n  PRETTY_HOSTNAME=\"New\"\n"_ba
            << u"New"_s;
        QTest::newRow("no pretty name") << "ICON_NAME=computer\nCHASSIS=desktop\n"_ba << QString();
        QTest::newRow("empty pretty name") << "PRETTY_HOSTNAME=\"\"\n"_ba << QString();
        QTest::newRow("no file") << QByteArray() << QString();
    }
    void machineInfoWhenHostnamedIsAbsent()
    {
        QFETCH(QByteArray, machineInfo);
        QFETCH(QString, name);
        ScratchHome home;
        const QString path = home.file(u"machine-info"_s);
        if (!machineInfo.isNull())
            writeFile(path, machineInfo);
        const LinuxHost host(QDBusConnection(u"no system bus"_s), path);
        QCOMPARE(host.computerName(), name.isEmpty() ? QSysInfo::machineHostName() : name);
    }

    void hostnamedAnswersFirst()
    {
        if (const QString missing = DBusMock::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        const QString path = u"/org/freedesktop/hostname1"_s;
        const DBusMock hostnamed(DBusMock::Bus::System, u"org.freedesktop.hostname1"_s,
                                 {u"org.freedesktop.hostname1"_s, path, u"org.freedesktop.hostname1"_s});
        QVERIFY(hostnamed.ready());
        const QDBusMessage added =
            hostnamed.control(path, u"AddProperty"_s,
                              {u"org.freedesktop.hostname1"_s, u"PrettyHostname"_s,
                               QVariant::fromValue(QDBusVariant(u"Anna's Studio Mac"_s))});
        QVERIFY2(added.type() == QDBusMessage::ReplyMessage, qPrintable(added.errorMessage()));
        ScratchHome home;
        writeFile(home.file(u"machine-info"_s), "PRETTY_HOSTNAME=\"From the file\"\n");
        const LinuxHost host(QDBusConnection::systemBus(), home.file(u"machine-info"_s));
        QCOMPARE(host.computerName(), u"Anna's Studio Mac"_s);

        // A machine whose owner never named it.
        hostnamed.call(path, u"org.freedesktop.DBus.Properties"_s, u"Set"_s,
                       {u"org.freedesktop.hostname1"_s, u"PrettyHostname"_s,
                        QVariant::fromValue(QDBusVariant(QString()))});
        QCOMPARE(host.computerName(), u"From the file"_s);
    }
};

QTEST_GUILESS_MAIN(TestLinuxHost)
#include "TestLinuxHost.moc"
