#include "platform/linux/MachineInfoHost.h"
#include "tests/support/ScratchHome.h"

#include <QSysInfo>
#include <QTest>

using namespace Qt::StringLiterals;

class TestMachineInfoHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prettyNameElseHostName_data()
    {
        QTest::addColumn<QByteArray>("machineInfo");
        QTest::addColumn<QString>("name"); // empty: the plain host name
        QTest::newRow("double quotes with an escape")
            << QByteArray("CHASSIS=laptop\nPRETTY_HOSTNAME=\"Jo\\\"s Edit Bay\"\n") << u"Jo\"s Edit Bay"_s;
        QTest::newRow("single quotes") << QByteArray("PRETTY_HOSTNAME='Edit Bay 2'\n") << u"Edit Bay 2"_s;
        QTest::newRow("bare") << QByteArray("PRETTY_HOSTNAME=Bay\n") << u"Bay"_s;
        QTest::newRow("empty") << QByteArray("PRETTY_HOSTNAME=\"\"\n") << QString();
        QTest::newRow("not set") << QByteArray("CHASSIS=desktop\n") << QString();
    }

    void prettyNameElseHostName()
    {
        QFETCH(QByteArray, machineInfo);
        QFETCH(QString, name);
        ScratchHome home;
        writeFile(home.file(u"machine-info"_s), machineInfo);
        platform::linux_desktop::MachineInfoHost host(home.file(u"machine-info"_s));
        QCOMPARE(host.computerName(), name.isEmpty() ? QSysInfo::machineHostName() : name);
    }
};

QTEST_GUILESS_MAIN(TestMachineInfoHost)
#include "TestMachineInfoHost.moc"
