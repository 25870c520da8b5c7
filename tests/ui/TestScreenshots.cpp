/*
 * Renders the app's sign-in gate, staff sign-in, approval prompt and staff dashboard into PNG
 * files, checking that each one really drew something. initTestCase picks the output folder once.
 * init gives every test a fresh, launched ScreenRig and cleanup drops it, so no state carries over
 * from one screen to the next. Each test sets the rig's state, builds a widget on the rig's
 * account, tracker and server, drives it with simulated keys or clicks, and passes it to save,
 * which sizes, shows, checks and writes it.
 */
#include "tests/support/SampleMaker.h"
#include "tests/ui/ScreenRig.h"
#include "ui/AdminGate.h"
#include "ui/ApprovalDialog.h"
#include "ui/StaffDashboard.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Renders every screen as it looks in the window, for people to look at:
// PNG files in QUILLMERE_SCREENSHOTS, else in the build folder's
// "screenshots". scripts/screenshots runs this on a virtual X display.
class TestScreenshots : public QObject
{
    Q_OBJECT

private:
    QDir folder;
    std::unique_ptr<ScreenRig> rig;

    // The widget must be shown and exposed before grab, so the image holds its laid-out state. The
    // size comparison makes the image the full device-pixel size, for example 1760×1440 for the
    // default 880×720 at a pixel ratio of 2.
    void save(QWidget &screen, const QString &name, QSize size = QSize(880, 720))
    {
        screen.resize(size);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const QImage image = screen.grab().toImage();
        QCOMPARE(image.size(), screen.size() * screen.devicePixelRatioF());
        // A screen that drew nothing is its background colour all over.
        qsizetype drawn = 0;
        // Any pixel that differs from the top-left pixel counts as drawn, and more than 1% must
        // differ. At a ratio of 1, 880×720 is 633,600 pixels, so more than 6,336 must differ.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixel(x, y) != image.pixel(0, 0);
        }
        QVERIFY2(drawn > image.width() * image.height() / 100, qPrintable(u"%1 pixels drawn"_s.arg(drawn)));
        QVERIFY(image.save(folder.filePath(name + u".png"_s)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The environment variable takes precedence over the folder fixed when the test was built.
        const QString place = qEnvironmentVariable("QUILLMERE_SCREENSHOTS", QStringLiteral(QUILLMERE_SCREENSHOTS));
        QVERIFY(QDir().mkpath(place));
        folder = QDir(place);
    }
    void init()
    {
        rig = std::make_unique<ScreenRig>();
        rig->launch();
    }
    void cleanup() { rig.reset(); }

    void gateOnANewComputer()
    {
        AdminGate screen(*rig->account, *rig->tracker, *rig->server, u"Edit Bay 2"_s);
        save(screen, u"gate-new"_s);
    }

    // The rig is launched again after the setup steps, and only then is the gate built on it.
    void gateOfASetUpComputerAfterAFailedUnlock()
    {
        rig->setUpAdmin();
        rig->tracker->finishSetup();
        rig->launch();
        AdminGate screen(*rig->account, *rig->tracker, *rig->server, u"Edit Bay 2"_s);
        // Return submits the wrong password, so the shot shows the gate after a failed attempt.
        QTest::keyClicks(screen.findChild<QLineEdit *>(u"gatePassword"_s), u"wrong password"_s);
        QTest::keyClick(screen.findChild<QLineEdit *>(u"gatePassword"_s), Qt::Key_Return);
        save(screen, u"gate-set-up"_s);
    }

    void gateInDemoMode()
    {
        rig->launch(true);
        AdminGate screen(*rig->account, *rig->tracker, *rig->server, u"Edit Bay 2"_s);
        save(screen, u"gate-demo"_s);
    }

    void staffSignIn()
    {
        AdminGate screen(*rig->account, *rig->tracker, *rig->server, u"Edit Bay 2"_s);
        QTest::mouseClick(screen.findChild<QPushButton *>(u"gateStaffButton"_s), Qt::LeftButton);
        QTest::keyClicks(screen.findChild<QLineEdit *>(u"staffLogin"_s), ScreenRig::staffEmail);
        QTest::keyClicks(screen.findChild<QLineEdit *>(u"staffPassword"_s), u"typed"_s);
        save(screen, u"staff-sign-in"_s);
    }

    void approvalPrompt()
    {
        ApprovalDialog dialog;
        // ask runs the dialog modally and does not return until it closes. The capture is
        // therefore queued on a zero timer, which fires inside the dialog's event loop. The shot
        // uses the dialog's own size hint instead of the default size, and closing the dialog lets
        // ask return.
        QTimer::singleShot(0, this, [this] {
            QWidget *shown = QApplication::activeModalWidget();
            QVERIFY(shown);
            save(*shown, u"approval"_s, shown->sizeHint());
            shown->close();
        });
        dialog.ask(u"Admin approval required"_s, u"Enter the admin email and password to quit Corvane Studio."_s,
                   ScreenRig::adminEmail);
    }

    void staffDashboardWithADayOfSamples()
    {
        rig->pairAsStaff();
        rig->tracker->finishStaffSetup();
        // With the fake window context untrusted, permissions() is re-run so the dashboard shows a
        // missing permission.
        rig->fake.windowContext.isTrusted = false;
        rig->tracker->permissions();
        const std::initializer_list<std::tuple<QString, QString, double>> day = {
            {u"Final Cut Pro"_s, u"active"_s, 9300}, {u"Adobe Lightroom Classic"_s, u"active"_s, 3900},
            {u"Safari"_s, u"active-estimated"_s, 2520}, {u"Final Cut Pro"_s, u"idle"_s, 2220},
            {u"Locked"_s, u"locked"_s, 3600},         {u"Finder"_s, u"active"_s, 725},
            {u"Mail"_s, u"idle"_s, 480}};
        // Each sample's time is moved forward by its own length before the sample is made, so the
        // samples lie end to end. The first ends at 08:00 + 9300 s = 10:35, and the second at
        // 10:35 + 3900 s = 11:40.
        QDateTime at = localTime(u"2026-12-05 08:00:00"_s);
        for (const auto &[app, state, seconds] : day) {
            at = at.addSecs(qint64(seconds));
            WorkSample sample = foregroundSample(at, app, state);
            // The duration is set explicitly to the row's seconds rather than left to
            // foregroundSample.
            sample.seconds = seconds;
            rig->tracker->append(sample);
        }
        StaffDashboard screen(*rig->tracker, *rig->server);
        save(screen, u"staff-dashboard"_s);
    }
};

QTEST_MAIN(TestScreenshots)
#include "TestScreenshots.moc"
