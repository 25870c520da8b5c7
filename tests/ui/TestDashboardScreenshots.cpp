// Every page of the admin's window on a studio's working day, saved as PNG
// for people to look at (build/<type>/screenshots). Each shot also checks
// that the page rendered at all.
#include "recording/Tracker.h"
#include "tests/ui/DashboardRig.h"
#include "tests/ui/StudioDay.h"
#include "tests/ui/StudioTeam.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace {

const QDateTime evening = QDateTime(QDate(2026, 12, 5), QTime(17, 24), Qt::LocalTime).toUTC();

void save(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral(QUILLMERE_SCREENSHOT_DIR));
    const QPixmap shot = widget->grab();
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QStringLiteral(QUILLMERE_SCREENSHOT_DIR) + u'/' + name + u".png"_s));
}

// The window as the admin sees it, and the page's whole length.
void saveWindowAndPage(DashboardRig &d, const QString &name)
{
    QTest::qWait(100);
    save(d.dashboard.get(), name + u"-window"_s);
    auto *scroll = d.find<QScrollArea>(u"scroll."_s + d.dashboard->page());
    save(scroll->widget(), name + u"-page"_s);
}

DashboardRig::Options studio()
{
    return {.now = evening};
}

} // namespace

class TestDashboardScreenshots : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyPageOnAWorkingDay_data()
    {
        QTest::addColumn<QString>("page");
        for (const QString &page : {u"Dashboard"_s, u"Computers"_s, u"Activity Reports"_s, u"Projects"_s,
                                    u"Applications"_s, u"File Activity"_s, u"Team Overview"_s, u"Settings"_s})
            QTest::newRow(qPrintable(page)) << page;
    }
    void everyPageOnAWorkingDay()
    {
        QFETCH(QString, page);
        DashboardRig d(studio());
        d.tracker().setProject(u"Studio portraits · Kessler"_s);
        d.tracker().setStaffName(u"Jonas"_s);
        d.append(studioDay(evening));
        d.rig.fake.panels.nextFolder = d.rig.home.path();
        d.tracker().chooseFolder();
        d.openPage(page);
        if (page == u"Applications"_s) {
            auto *list = d.find<QAbstractItemView>(u"applications.list"_s);
            QTRY_VERIFY(list->model()->rowCount() > 2);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(1, 0)).center());
        }
        saveWindowAndPage(d, page.toLower().replace(u' ', u'-'));
    }

    void permissionsMissing()
    {
        DashboardRig d(studio());
        d.append(studioDay(evening));
        d.rig.fake.inputClock.allowed = false;
        d.rig.fake.windowContext.isTrusted = false;
        d.tracker().permissions();
        d.openPage(u"Activity Reports"_s);
        saveWindowAndPage(d, u"permissions-missing-reports"_s);
        d.openPage(u"Dashboard"_s);
        saveWindowAndPage(d, u"permissions-missing-dashboard"_s);
        d.openPage(u"Settings"_s);
        saveWindowAndPage(d, u"permissions-missing-settings"_s);
    }

    void firstMorning()
    {
        DashboardRig d({.recording = false, .now = evening});
        saveWindowAndPage(d, u"empty-dashboard"_s);
    }

    void preview()
    {
        DashboardRig d({.preview = true, .now = evening});
        saveWindowAndPage(d, u"preview-dashboard"_s);
        d.openPage(u"Settings"_s);
        saveWindowAndPage(d, u"preview-settings"_s);
    }

    // Signed in to the test studio with two staff Macs, one of which checked
    // in just now and uploaded its day, which the admin opens.
    void teamOverviewWithTwoStaffMacs()
    {
        StudioTeam team;
        const std::unique_ptr<StudioMachine> editBay = team.pairedMac(StudioTeam::jo, u"Edit Bay 2"_s);
        const std::unique_ptr<StudioMachine> grading = team.pairedMac(StudioTeam::mia, u"Grading Suite"_s);
        QVERIFY(editBay && grading);
        // The studio marks a Mac online by the real time of its check-in, so
        // this dashboard's clock runs at the real time and the day moves there.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        SampleList day = studioDay(evening);
        for (WorkSample &sample : day)
            sample.at = sample.at.addSecs(evening.secsTo(now));
        // The afternoon is enough to look at, and a whole day of one-second
        // events is slow going for a debug build on a busy machine.
        const SampleList afternoon = day.mid(day.size() * 2 / 3);
        QVERIFY(StudioTeam::upload(*editBay, afternoon));
        StudioTeam::checkIn(*editBay);

        DashboardRig d({.now = now, .studio = &team.studio, .serverTimeout = std::chrono::minutes(2)});
        d.append(day);
        d.openPage(u"Team Overview"_s);
        auto *email = d.find<QLineEdit>(u"remote.adminEmail"_s);
        saveWindowAndPage(d, u"team-overview-signed-out"_s);
        email->clear();
        QTest::keyClicks(email, StudioTeam::adminEmail);
        d.type(u"remote.adminPassword"_s, StudioTeam::adminPassword);
        d.click(u"remote.connect"_s);
        QTRY_VERIFY_WITH_TIMEOUT(d.server->adminConnected() && d.server->devices().size() == 3, 60'000);
        QPushButton *bay = nullptr;
        for (QPushButton *row : d.dashboard->findChildren<QPushButton *>(u"remote.device.select"_s)) {
            if (row->isVisible() && row->accessibleName() == u"Edit Bay 2"_s)
                bay = row;
        }
        QVERIFY(bay);
        QTest::mouseClick(bay, Qt::LeftButton);
        QTRY_VERIFY2_WITH_TIMEOUT(!d.server->events().isEmpty(), qPrintable(d.server->status()), 120'000);
        saveWindowAndPage(d, u"team-overview-connected"_s);
        d.openPage(u"Computers"_s);
        saveWindowAndPage(d, u"computers-connected"_s);
        d.openPage(u"Dashboard"_s);
        saveWindowAndPage(d, u"dashboard-connected"_s);
    }

    void passwordSheetAfterAWrongPassword()
    {
        DashboardRig d(studio());
        d.openPage(u"Settings"_s);
        d.click(u"settings.changePassword"_s);
        QWidget *sheet = nullptr;
        QTRY_VERIFY((sheet = d.dashboard->findChild<QWidget *>(u"passwordSheet"_s)) && sheet->isVisible());
        QTest::keyClicks(sheet->findChild<QLineEdit *>(u"passwordSheet.current"_s), u"wrong password"_s);
        QTest::mouseClick(sheet->findChild<QPushButton *>(u"passwordSheet.save"_s), Qt::LeftButton);
        save(sheet, u"password-sheet"_s);
    }
};

QTEST_MAIN(TestDashboardScreenshots)
#include "TestDashboardScreenshots.moc"
