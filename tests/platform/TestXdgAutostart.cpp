#include "platform/linux/XdgAutostart.h"
#include "tests/support/ScratchHome.h"

#include <QTest>

using namespace Qt::StringLiterals;
using Status = platform::LoginItems::Status;

class TestXdgAutostart : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entryLifeCycle()
    {
        ScratchHome home;
        const QString entry = home.file(u".config/autostart/studio.corvane.recorder.desktop"_s);
        platform::linux_desktop::XdgAutostart autostart(entry, u"/usr/local/bin/quillmere"_s, true);
        QCOMPARE(autostart.status(), Status::NotRegistered);
        QCOMPARE(autostart.registerApp(), std::nullopt);
        QCOMPARE(autostart.status(), Status::Enabled);
        QVERIFY(readFile(entry).contains("\nExec=/usr/local/bin/quillmere\n"));

        // Switched off in the desktop's start-up settings.
        writeFile(entry, readFile(entry) + "Hidden=true\n");
        QCOMPARE(autostart.status(), Status::RequiresApproval);

        QCOMPARE(autostart.unregisterApp(), std::nullopt);
        QCOMPARE(autostart.status(), Status::NotRegistered);
        QCOMPARE(autostart.unregisterApp(), std::nullopt); // already gone is fine
    }

    void aCopyOutsideTheInstallCannotRegister()
    {
        ScratchHome home;
        const QString entry = home.file(u"autostart/x.desktop"_s);
        platform::linux_desktop::XdgAutostart autostart(entry, u"/usr/local/bin/quillmere"_s, false);
        QCOMPARE(autostart.status(), Status::NotFound);
        QVERIFY(autostart.registerApp().has_value());
        QVERIFY(!QFile::exists(entry));
    }
};

QTEST_GUILESS_MAIN(TestXdgAutostart)
#include "TestXdgAutostart.moc"
