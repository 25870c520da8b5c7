#include "platform/AppIdentifier.h"
#include "platform/linux/AppResolver.h"
#include "tests/support/ScratchHome.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using platform::linux_desktop::AppResolver;
using platform::linux_desktop::DesktopEntries;
using platform::linux_desktop::ProcessFacts;
using platform::linux_desktop::WindowIdentity;

namespace {

constexpr qint64 ownPid = 900;

} // namespace

// Desktop entries in a user and a system folder, and a /proc of a few
// processes, laid out in a scratch folder.
class TestAppResolver : public QObject
{
    Q_OBJECT

    ScratchHome m_root;

    void entry(const QString &folder, const QString &file, const QByteArray &body)
    {
        const QString path = m_root.file(folder + u"/applications/"_s + file);
        QDir().mkpath(path.section(u'/', 0, -2));
        writeFile(path, "[Desktop Entry]\n" + body);
    }

    void process(qint64 pid, const QString &program, const QByteArray &comm = {}, const QByteArray &cgroup = {})
    {
        const QString dir = m_root.file(u"proc/"_s + QString::number(pid));
        QDir().mkpath(dir + u"/root"_s);
        QFile::link(program, dir + u"/exe"_s);
        writeFile(dir + u"/comm"_s, comm.isEmpty() ? program.section(u'/', -1).toUtf8() + '\n' : comm + '\n');
        writeFile(dir + u"/cgroup"_s, "0::/user.slice/user-1000.slice/user@1000.service/app.slice/" + cgroup + '\n');
    }

private Q_SLOTS:
    void initTestCase()
    {
        entry(u"user"_s, u"org.example.Editor.desktop"_s, "Type=Application\nName=Mine\nName[de]=Meiner\n");
        entry(u"user"_s, u"org.example.Hidden.desktop"_s, "Type=Application\nName=Hidden App\nHidden=true\n");
        entry(u"system"_s, u"org.example.Editor.desktop"_s, "Type=Application\nName=System's\n");
        entry(u"system"_s, u"org.example.Hidden.desktop"_s,
              "Type=Application\nName=Hidden App\nStartupWMClass=HiddenClass\n");
        entry(u"system"_s, u"debian-xterm.desktop"_s,
              "Type=Application\nName=XTerm\nStartupWMClass=XTerm\nExec=xterm\n");
        entry(u"system"_s, u"firefox-esr.desktop"_s,
              "Type=Application\nName=Firefox ESR\nExec=/usr/lib/firefox-esr/firefox-esr %u\n");
        entry(u"system"_s, u"gimp.desktop"_s,
              "Type=Application\nName=GNU Image Manipulation Program\nName[de]=GNU-Bildbearbeitung\n"
              "Exec=env GDK_BACKEND=x11 gimp-2.10 %U\n");
        entry(u"system"_s, u"org.example.Term.desktop"_s,
              "Type=Application\nName=Example Terminal\nExec=example-term\n");
        // Two entries start the same program; the launcher's unit tells which one ran.
        entry(u"system"_s, u"aaa-tool.desktop"_s, "Type=Application\nName=Tool (safe mode)\nExec=my-tool --safe\n");
        entry(u"system"_s, u"my-tool.desktop"_s, "Type=Application\nName=My\\sTool\nExec=\"/opt/my tool/my-tool\"\n");
        entry(u"system"_s, u"kde4/okular.desktop"_s, "Type=Application\nName=Okular\nExec=okular %U\n");
        entry(u"system"_s, u"weblink.desktop"_s, "Type=Link\nName=A Link\nStartupWMClass=Linky\n");

        process(100, u"/usr/bin/gimp-2.10"_s);
        process(200, u"/app/bin/gnome-maps"_s);
        writeFile(m_root.file(u"proc/200/root/.flatpak-info"_s),
                  "[Instance]\nname=x\n[Application]\nname=org.gnome.Maps\n");
        process(301, u"/usr/lib/firefox-esr/firefox-esr"_s, {}, "app-gnome-org.example.Term-1234.scope");
        process(400, u"/opt/my tool/my-tool"_s, {}, "app-my\\x2dtool@42.service");
        process(500, u"/opt/mystery/bin/mystery-bin (deleted)"_s, "mystery");
        process(600, u"/usr/bin/okular"_s);
        process(ownPid, u"/usr/bin/quillmere"_s);
    }

    void windowsAreNamed_data()
    {
        QTest::addColumn<QString>("appId");
        QTest::addColumn<QString>("instance");
        QTest::addColumn<QString>("windowClass");
        QTest::addColumn<qint64>("pid");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("name");
        QTest::newRow("application id, the user's entry first, in the user's language")
            << u"org.example.Editor"_s << u"editor"_s << u"Editor"_s << qint64(0) << u"org.example.Editor"_s
            << u"Meiner"_s;
        QTest::newRow("entry hidden by the user") << u"org.example.Hidden"_s << u"hid"_s << u"HiddenClass"_s
                                                  << qint64(0) << u"org.example.Hidden"_s << u"HiddenClass"_s;
        QTest::newRow("KDE desktop file name") << u"org.kde.okular.desktop"_s << u"okular"_s << u"okular"_s
                                               << qint64(0) << u"org.kde.okular"_s << u"okular"_s;
        QTest::newRow("entry by StartupWMClass")
            << QString() << u"xterm"_s << u"XTerm"_s << qint64(0) << u"debian-xterm"_s << u"XTerm"_s;
        QTest::newRow("entry named like the class")
            << QString() << u"Navigator"_s << u"Firefox-esr"_s << qint64(0) << u"firefox-esr"_s << u"Firefox ESR"_s;
        QTest::newRow("entry by the program, started through env")
            << QString() << u"gimp-2.10"_s << u"Gimp-2.10"_s << qint64(100) << u"gimp"_s << u"GNU-Bildbearbeitung"_s;
        QTest::newRow("entry in a subfolder")
            << QString() << u"okular"_s << u"Okular"_s << qint64(600) << u"kde4-okular"_s << u"Okular"_s;
        QTest::newRow("Flatpak sandbox")
            << QString() << u"gnome-maps"_s << u"Gnome-maps"_s << qint64(200) << u"org.gnome.Maps"_s << u"Gnome-maps"_s;
        QTest::newRow("launcher's unit chooses among entries of one program")
            << QString() << QString() << QString() << qint64(400) << u"my-tool"_s << u"My Tool"_s;
        QTest::newRow("unit inherited from a terminal is not the window's")
            << QString() << QString() << QString() << qint64(301) << u"firefox-esr"_s << u"Firefox ESR"_s;
        QTest::newRow("nothing but the process") << QString() << QString() << QString() << qint64(500) << QString()
                                                 << u"mystery"_s;
        QTest::newRow("the recorder's own process") << QString() << u"quillmere"_s << u"quillmere"_s << ownPid
                                                    << QString(platform::AppIdentifier) << u"quillmere"_s;
    }
    void windowsAreNamed()
    {
        QFETCH(QString, appId);
        QFETCH(QString, instance);
        QFETCH(QString, windowClass);
        QFETCH(qint64, pid);
        DesktopEntries entries({m_root.file(u"user/applications"_s), m_root.file(u"system/applications"_s)},
                               u"de_DE"_s);
        AppResolver resolver(entries, ProcessFacts(m_root.file(u"proc"_s)), ownPid);
        const platform::FrontApp app = resolver.resolve(WindowIdentity{appId, instance, windowClass, pid});
        QTEST(app.bundleId, "bundle");
        QTEST(app.name, "name");
        QCOMPARE(app.pid, pid);
    }
};

QTEST_GUILESS_MAIN(TestAppResolver)
#include "TestAppResolver.moc"
