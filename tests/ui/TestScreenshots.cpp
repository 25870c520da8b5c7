// Every page of the admin's window on a studio's working day, saved as PNG
// for people to look at (build/<type>/screenshots). Each shot also checks
// that the page rendered at all.
#include "recording/Tracker.h"
#include "tests/ui/DashboardRig.h"
#include "tests/ui/StudioDay.h"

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

class TestScreenshots : public QObject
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

QTEST_MAIN(TestScreenshots)
#include "TestScreenshots.moc"
