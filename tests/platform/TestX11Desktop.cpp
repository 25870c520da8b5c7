#include "platform/AppIdentifier.h"
#include "tests/platform/ChildProcess.h"
#include "tests/platform/DesktopRig.h"
#include "tests/platform/TestDisplay.h"

#include <QDir>
#include <QTest>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// One window property as a test stores it.
struct Property
{
    QByteArray name;
    QByteArray type;
    int format = 8;
    QByteArray bytes;
};
using Properties = QList<Property>;

Property utf8(const QByteArray &name, const QByteArray &text)
{
    return {name, "UTF8_STRING", 8, text};
}

QByteArray cardinal(quint32 value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), 4);
}

// Sets or clears an environment variable for one scope.
class ScopedEnvironment
{
    Q_DISABLE_COPY_MOVE(ScopedEnvironment)

public:
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

// An X server of the test's own, without a window manager. It ends the way
// a server shuts down, so it leaves no socket or lock file behind.
struct PrivateServer
{
    Q_DISABLE_COPY_MOVE(PrivateServer)

    PrivateServer()
    {
        if (startChild(process, u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s})
            && process.waitForReadyRead(10'000))
            name = ":" + process.readLine().trimmed();
    }
    ~PrivateServer()
    {
        process.terminate();
        process.waitForFinished(10'000);
    }

    QProcess process;
    QByteArray name; // empty when it did not start
};

void xdotool(const QStringList &arguments)
{
    QProcess process;
    QVERIFY(startChild(process, u"xdotool"_s, arguments));
    QVERIFY(process.waitForFinished(10'000));
    QCOMPARE(process.exitCode(), 0);
}

} // namespace

Q_DECLARE_METATYPE(Property)

class TestX11Desktop : public QObject
{
    Q_OBJECT

    // The test's windows belong to this process as far as the desktop can
    // tell: a window naming the test's own pid is the recorder's own.
    QProcess m_owner;
    quint32 m_ownerPid = 0;

    // A mapped window of the owner with the given class and properties.
    xcb_window_t window(TestDisplay &display, const QByteArray &wmClass, const Properties &properties)
    {
        const xcb_window_t w = display.createWindow();
        display.setProperty(w, "WM_CLASS", "STRING", 8, wmClass);
        display.setCardinal(w, "_NET_WM_PID", m_ownerPid);
        for (const Property &p : properties)
            display.setProperty(w, p.name.constData(), p.type.constData(), p.format, p.bytes);
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!TestDisplay::missing().isEmpty())
            return;
        QVERIFY(startChild(m_owner, u"sleep"_s, {u"600"_s}));
        m_ownerPid = quint32(m_owner.processId());
        const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
        QVERIFY(QDir().mkpath(applications));
        writeFile(applications + u"/org.example.Editor.desktop"_s,
                  "[Desktop Entry]\nType=Application\nName=Example Editor\nExec=example-editor %F\n");
        writeFile(applications + u"/example-viewer.desktop"_s,
                  "[Desktop Entry]\nType=Application\nName=Example Viewer\nStartupWMClass=ExampleViewer\n");
    }

    void cleanupTestCase()
    {
        m_owner.kill();
        m_owner.waitForFinished();
    }

    void activatedWindowNamesTheNextSample_data()
    {
        QTest::addColumn<QByteArray>("wmClass");
        QTest::addColumn<Properties>("properties");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("title");
        QTest::newRow("application id with a desktop entry")
            << "editor\0Editor\0"_ba
            << Properties{utf8("_GTK_APPLICATION_ID", "org.example.Editor"),
                          utf8("_NET_WM_NAME", "Entwurf — Notizen.txt")}
            << u"Example Editor"_s << u"org.example.Editor"_s << u"Entwurf — Notizen.txt"_s;
        QTest::newRow("desktop entry by window class, Latin-1 title")
            << "viewer\0ExampleViewer\0"_ba << Properties{{"WM_NAME", "STRING", 8, "Caf\xe9 menu"}}
            << u"Example Viewer"_s << u"example-viewer"_s << u"Café menu"_s;
        QTest::newRow("window class alone, compound-text title")
            << "scratch\0ScratchPad\0"_ba
            << Properties{{"WM_NAME", "COMPOUND_TEXT", 8, "Plan \x1b%G\xe2\x9c\x93\x1b%@ fertig"}}
            << u"ScratchPad"_s << u"ScratchPad"_s << u"Plan ✓ fertig"_s;
        QTest::newRow("the recorder's own window is not probed")
            << "quillmere\0quillmere\0"_ba
            << Properties{{"_NET_WM_PID", "CARDINAL", 32, cardinal(quint32(::getpid()))},
                          utf8("_NET_WM_NAME", "Settings")}
            << u"quillmere"_s << QString(platform::AppIdentifier) << QString();
    }
    void activatedWindowNamesTheNextSample()
    {
        if (const QString missing = TestDisplay::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QFETCH(QByteArray, wmClass);
        QFETCH(Properties, properties);
        TestDisplay display;
        DesktopRig rig;
        rig.start();

        QVERIFY(display.activate(window(display, "decoy\0Decoy\0"_ba, {utf8("_NET_WM_NAME", "Elsewhere")})));
        QCOMPARE(rig.tick().title, u"Elsewhere"_s);

        QVERIFY(display.activate(window(display, wmClass, properties)));
        const WorkSample sample = rig.tick();
        QTEST(sample.app, "app");
        QTEST(sample.bundle, "bundle");
        QTEST(sample.title, "title");
        QCOMPARE(sample.state, u"active"_s);
    }

    void unreadablePropertiesDegradeTheSample_data()
    {
        // Each case spoils one property of a window that otherwise reads
        // "Base" / "Base" / "Window title", with "Legacy title" in WM_NAME.
        QTest::addColumn<Property>("spoiled");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("title");
        const QByteArray megabyte = "x" + QString(512 * 1024, u'é').toUtf8();
        QTest::newRow("title of a megabyte")
            << utf8("_NET_WM_NAME", megabyte) << u"Base"_s << u"Base"_s << u"x"_s + QString(999, u'é');
        QTest::newRow("title stored as a number")
            << Property{"_NET_WM_NAME", "CARDINAL", 32, cardinal(7)} << u"Base"_s << u"Base"_s << u"Legacy title"_s;
        QTest::newRow("title stored as atoms")
            << Property{"_NET_WM_NAME", "ATOM", 32, cardinal(1) + cardinal(2)} << u"Base"_s << u"Base"_s
            << u"Legacy title"_s;
        QTest::newRow("class without its second half")
            << Property{"WM_CLASS", "STRING", 8, "lonely"} << u"sleep"_s << u"lonely"_s << u"Window title"_s;
        QTest::newRow("application id stored as a number")
            << Property{"_GTK_APPLICATION_ID", "CARDINAL", 32, cardinal(7)} << u"Base"_s << u"Base"_s
            << u"Window title"_s;
        // The server then names the client that made the window: this test,
        // which is the recorder as far as the desktop can tell.
        QTest::newRow("pid stored as text")
            << Property{"_NET_WM_PID", "STRING", 8, "1234"} << u"Base"_s << QString(platform::AppIdentifier)
            << QString();
    }
    void unreadablePropertiesDegradeTheSample()
    {
        if (const QString missing = TestDisplay::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        QFETCH(Property, spoiled);
        TestDisplay display;
        DesktopRig rig;
        rig.start();
        const xcb_window_t w =
            window(display, "base\0Base\0"_ba,
                   {utf8("_NET_WM_NAME", "Window title"), {"WM_NAME", "STRING", 8, "Legacy title"}, spoiled});
        QVERIFY(display.activate(w));
        const WorkSample sample = rig.tick();
        QTEST(sample.app, "app");
        QTEST(sample.bundle, "bundle");
        QTEST(sample.title, "title");

        // What the probe itself hands on stays bounded and never ends in a
        // torn character, however long the property.
        const auto focused = rig.desktop.windowContext.focusedWindow(m_ownerPid, 0.15);
        if (focused && focused->title) {
            QVERIFY(focused->title->toUtf8().size() <= 64 * 1024);
            QVERIFY(!focused->title->endsWith(QChar::ReplacementCharacter));
        }
    }

    void windowGoneBetweenTwoReads()
    {
        if (const QString missing = TestDisplay::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        TestDisplay display;
        DesktopRig rig;
        rig.start();
        const xcb_window_t w = window(display, "brief\0Brief\0"_ba, {utf8("_NET_WM_NAME", "Going")});
        QVERIFY(display.activate(w));
        const std::optional<platform::FrontApp> front = rig.desktop.workspace.frontmost();
        QVERIFY(front);
        QCOMPARE(front->pid, qint64(m_ownerPid));

        display.destroy(w);
        const auto focused = rig.desktop.windowContext.focusedWindow(front->pid, 0.15);
        QVERIFY(!focused || !focused->title);
        const WorkSample sample = rig.tick();
        QVERIFY(sample.title != u"Going"_s);
        QCOMPARE(sample.state, u"active"_s);
    }

    void blankActiveWindowBridgesAFocusChangeOnly()
    {
        if (const QString missing = TestDisplay::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        // The test is the window manager here, so nothing else writes the property.
        const PrivateServer server;
        QVERIFY(!server.name.isEmpty());
        TestDisplay display(server.name);
        DesktopRig rig(server.name);
        const xcb_window_t w = window(display, "steady\0Steady\0"_ba, {});
        display.setProperty(display.root(), "_NET_ACTIVE_WINDOW", "WINDOW", 32, cardinal(w));
        QCOMPARE(rig.desktop.workspace.frontmost()->bundleId, u"Steady"_s);
        // What a window manager writes for a moment on each focus change,
        // and for good when an application it does not manage takes the
        // focus (a Wayland one under XWayland).
        display.setProperty(display.root(), "_NET_ACTIVE_WINDOW", "WINDOW", 32, cardinal(XCB_WINDOW_NONE));
        QCOMPARE(rig.desktop.workspace.frontmost()->bundleId, u"Steady"_s);
        QTest::qWait(1600);
        QCOMPARE(rig.desktop.workspace.frontmost(), std::nullopt);
    }

    void pointerAndIdleAges()
    {
        if (const QString missing = TestDisplay::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        DesktopRig rig;
        Tracker &t = rig.start(1.0);
        QVERIFY(t.inputAllowed());
        const platform::InputClock &input = rig.desktop.inputClock;

        QTRY_VERIFY_WITH_TIMEOUT(input.secondsSinceAnyInput() >= 1.2, 10'000);
        WorkSample sample = rig.tick();
        QCOMPARE(sample.state, u"idle"_s);
        QCOMPARE(sample.mouseSeconds, 0.0);

        // A key is input but not the pointer.
        xdotool({u"key"_s, u"shift"_s});
        QTRY_VERIFY(input.secondsSinceAnyInput() < 0.5);
        sample = rig.tick();
        QCOMPARE(sample.state, u"active"_s);
        QCOMPARE(sample.mouseSeconds, 0.0);

        xdotool({u"mousemove_relative"_s, u"--"_s, u"5"_s, u"5"_s});
        QTRY_VERIFY(input.secondsSincePointer() < 0.5);
        QVERIFY(input.secondsSinceAnyInput() < 0.5);
        sample = rig.tick();
        QCOMPARE(sample.state, u"active"_s);
        QCOMPARE(sample.mouseSeconds, 1.0);
    }

    void displayThatDiesMidDay()
    {
        if (const QString missing = TestDisplay::missing(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        PrivateServer server;
        QVERIFY(!server.name.isEmpty());
        DesktopRig rig(server.name);
        Tracker &t = rig.start();
        QVERIFY(t.error().isEmpty());
        QVERIFY(t.inputAllowed() && t.hasAX());
        QCOMPARE(rig.tick().state, u"active"_s);

        server.process.terminate();
        QVERIFY(server.process.waitForFinished(10'000));
        for (int i = 0; i < 5; ++i)
            rig.tick();
        QCOMPARE(t.error(), u"Front application unknown: the X display closed the connection"_s);
        QVERIFY(!t.inputAllowed() && !t.hasAX());
        const WorkSample sample = rig.tick();
        QCOMPARE(sample.state, u"foreground-unverified"_s);
        QCOMPARE(sample.app, u"Unknown"_s);
    }

    void noDisplayAtAll_data()
    {
        QTest::addColumn<QByteArray>("wayland");
        QTest::addColumn<QString>("error");
        QTest::newRow("headless") << QByteArray() << u"Front application unknown: no X display (DISPLAY is not set)"_s;
        QTest::newRow("Wayland without XWayland")
            << "wayland-0"_ba << u"Front application unknown: this Wayland session offers no X display"_s;
    }
    void noDisplayAtAll()
    {
        QFETCH(QByteArray, wayland);
        const ScopedEnvironment display("DISPLAY", QByteArray());
        const ScopedEnvironment session("WAYLAND_DISPLAY", wayland);
        DesktopRig rig;
        Tracker &t = rig.start();
        QTEST(t.error(), "error");
        QVERIFY(!t.inputAllowed() && !t.hasAX());
        const WorkSample sample = rig.tick();
        QCOMPARE(sample.state, u"foreground-unverified"_s);
        QCOMPARE(sample.app, u"Unknown"_s);
        QCOMPARE(sample.bundle, u"unknown"_s);
    }
};

QTEST_GUILESS_MAIN(TestX11Desktop)
#include "TestX11Desktop.moc"
