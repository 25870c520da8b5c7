/*
 * Exercises the dashboard pages through DashboardRig, and each test builds its own rig. Tests
 * append samples, open pages by sidebar title, type and click through object names, and read lists
 * through the ListRow roles. Many checks use QTRY because the views can update after the append or
 * click returns. The helpers below build second-by-second runs. fourApps gives a day whose apps
 * have totals of 40, 30, 20 and 10 seconds, so their order is fixed by time.
 */
#include "tests/support/SampleMaker.h"
#include "tests/ui/DashboardRig.h"
#include "tests/ui/ListColumn.h"
#include "ui/ActivityLook.h"
#include "ui/ListRow.h"
#include "ui/Palette.h"
#include "ui/Tile.h"
#include "ui/TimelineView.h"

#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// Consecutive one-second samples of one app.
SampleList run(const QString &start, const QString &app, int seconds, const QString &state = SampleState::active)
{
    // Makes one sample per second from the local start time. For example, a run starting at
    // 09:00:00 with 3 seconds stamps 09:00:00, 09:00:01 and 09:00:02.
    SampleList samples;
    const QDateTime from = localTime(start);
    for (int i = 0; i < seconds; ++i)
        samples.append(foregroundSample(from.addSecs(i), app, state));
    return samples;
}

// The apps of a small day, most time first.
SampleList fourApps()
{
    // The runs add up to 100 seconds, which is the "0h 01m 40s" that the input-check test expects.
    return run(u"2026-12-05 09:00:00"_s, u"Final Cut Pro"_s, 40) + run(u"2026-12-05 09:10:00"_s, u"Finder"_s, 30)
        + run(u"2026-12-05 09:20:00"_s, u"Adobe Lightroom Classic"_s, 20)
        + run(u"2026-12-05 09:30:00"_s, u"Google Chrome Beta"_s, 10);
}

} // namespace

class TestDashboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void applicationsPageSearchTakesPrecedence_data()
    {
        // A non-empty page search replaces the top-bar search on the Applications page. Matching
        // ignores case and finds text inside a word, as the "ROOM" and "oogle" rows show.
        QTest::addColumn<QString>("topSearch");
        QTest::addColumn<QString>("pageSearch");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no search") << QString() << QString()
                                   << QStringList{u"Final Cut Pro"_s, u"Finder"_s, u"Adobe Lightroom Classic"_s,
                                                  u"Google Chrome Beta"_s};
        QTest::newRow("top bar only") << u"fin"_s << QString() << QStringList{u"Final Cut Pro"_s, u"Finder"_s};
        QTest::newRow("page search wins") << u"fin"_s << u"ROOM"_s << QStringList{u"Adobe Lightroom Classic"_s};
        QTest::newRow("page search alone") << QString() << u"chrome"_s << QStringList{u"Google Chrome Beta"_s};
        QTest::newRow("inside a word") << QString() << u"oogle"_s << QStringList{u"Google Chrome Beta"_s};
        QTest::newRow("nothing matches") << u"fin"_s << u"Premiere"_s << QStringList{};
    }
    void applicationsPageSearchTakesPrecedence()
    {
        QFETCH(QString, topSearch);
        QFETCH(QString, pageSearch);
        QFETCH(QStringList, shown);
        DashboardRig d;
        d.append(fourApps());
        // The top bar is typed before the page opens, so the Applications page must pick up a
        // search that already exists.
        d.type(u"topBar.search"_s, topSearch);
        d.openPage(u"Applications"_s);
        d.type(u"applications.search"_s, pageSearch);
        auto *list = d.find<QListView>(u"applications.list"_s);
        QTRY_COMPARE(column(list), shown);
        // The list and the empty label take turns: exactly one of them is visible.
        QCOMPARE(list->isVisible(), !shown.isEmpty());
        QCOMPARE(d.find<QLabel>(u"applications.empty"_s)->isVisible(), shown.isEmpty());
        if (shown.isEmpty())
            QCOMPARE(d.find<QLabel>(u"applications.empty"_s)->text(), u"No app matches this search."_s);

        // The overview's list follows the top bar only.
        d.openPage(u"Dashboard"_s);
        const QStringList overview = column(d.find<QListView>(u"overview.apps"_s));
        // The overview ignores the page search. "fin" leaves two apps and no search leaves four,
        // and the caption counts the rows actually shown.
        QTRY_COMPARE(overview.size(), topSearch.isEmpty() ? 4 : 2);
        QCOMPARE(d.find<QLabel>(u"overview.appsCaption"_s)->text(),
                 u"Scroll for all %1 apps"_s.arg(overview.size()));
    }

    void emptyDayShowsNoActivity()
    {
        DashboardRig d;
        d.openPage(u"Applications"_s);
        QTRY_VERIFY(d.find<QLabel>(u"applications.empty"_s)->isVisible());
        // A day with no samples uses a different empty text from a search that matches nothing.
        QCOMPARE(d.find<QLabel>(u"applications.empty"_s)->text(), u"No foreground app activity yet."_s);
        d.openPage(u"Dashboard"_s);
        QVERIFY(d.find<QLabel>(u"timeline.empty"_s)->isVisible());
        QVERIFY(!d.find<TimelineView>(u"timeline"_s)->isVisible());
        d.openPage(u"Activity Reports"_s);
        QVERIFY(d.find<QLabel>(u"reports.noSessions"_s)->isVisible());
    }

    void appsKeepTheirSymbolAndColour_data()
    {
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("colour");
        // Each app name maps to a symbol and colour family, and unknown names get the generic one.
        // A name that fits two families takes the look of the earlier family, as the last row
        // shows.
        QTest::newRow("Lightroom Classic") << u"Adobe Lightroom Classic"_s << u"camera.filters"_s
                                           << Palette::systemBlue();
        QTest::newRow("Chrome Beta") << u"Google Chrome Beta"_s << u"globe"_s << Palette::green();
        QTest::newRow("Final Cut") << u"Final Cut Pro"_s << u"film.fill"_s << Palette::purple();
        QTest::newRow("Photoshop") << u"Adobe Photoshop 2026"_s << u"paintbrush.fill"_s << Palette::orange();
        QTest::newRow("Finder") << u"Finder"_s << u"folder.fill"_s << Palette::pink();
        QTest::newRow("any other") << u"Mail"_s << u"app.fill"_s << Palette::blue();
        QTest::newRow("first family wins") << u"Final Cut Chrome Helper"_s << u"film.fill"_s << Palette::purple();
    }
    void appsKeepTheirSymbolAndColour()
    {
        QFETCH(QString, app);
        QFETCH(QString, symbol);
        QFETCH(QColor, colour);
        DashboardRig d;
        d.append(run(u"2026-12-05 09:00:00"_s, app, 3));
        d.openPage(u"Applications"_s);
        auto *list = d.find<QListView>(u"applications.list"_s);
        QTRY_COMPARE(column(list), QStringList{app});
        QCOMPARE(column(list, RowRole::Symbol), QStringList{symbol});
        QCOMPARE(list->model()->index(0, 0).data(RowRole::Colour).value<QColor>(), colour);
        // The timeline bin colour for an app is the same as its list colour.
        QCOMPARE(ActivityLook::timelineBin(app), colour);
    }

    void selectingAnAppShowsWhenItWasLastSeen()
    {
        DashboardRig d;
        SampleList day = fourApps();
        // This sample is later than every run in fourApps but shows no title or document. It
        // decides the last-seen time but not the context line.
        WorkSample untitled = foregroundSample(localTime(u"2026-12-05 10:30:00"_s), u"Finder"_s);
        untitled.title.clear();
        untitled.document.clear();
        day.append(untitled);
        d.append(day);
        d.openPage(u"Applications"_s);
        auto *list = d.find<QListView>(u"applications.list"_s);
        QTRY_COMPARE(list->model()->rowCount(), 4);
        QVERIFY(!d.find<QWidget>(u"applications.detailApp"_s)->isVisible());
        // Row 1 is the app with the second-largest total, 30 seconds, in fourApps.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
        QTRY_COMPARE(d.find<QLabel>(u"applications.detailApp"_s)->text(), u"Finder"_s);
        QCOMPARE(d.find<QLabel>(u"applications.lastSeen"_s)->text(), u"Last seen 10:30:00 AM"_s);
        // The last sample showed no window, so the last one that did speaks.
        QCOMPARE(d.find<QLabel>(u"applications.lastContext"_s)->text(),
                 u"Window/document: file:///Users/a/Movies/Wedding.fcpbundle"_s);
        // The selected app's row is marked through the Highlighted role as well as by the detail
        // labels.
        QVERIFY(list->model()->index(1, 0).data(RowRole::Highlighted).toBool());
    }

    void browserTimeAddsUpEveryBrowser()
    {
        DashboardRig d;
        d.append(fourApps() + run(u"2026-12-05 10:00:00"_s, u"Safari"_s, 5)
                 + run(u"2026-12-05 10:10:00"_s, u"Firefox"_s, 6, SampleState::idle));
        d.openPage(u"Applications"_s);
        // Browser time adds up every browser run, idle seconds included: 10 + 5 + 6 = 21 seconds.
        QTRY_COMPARE(d.find<QLabel>(u"applications.browserTime"_s)->text(),
                     u"Browser foreground time: 0h 00m 21s"_s);
    }

    void sessionRowsSayWhatIsKnownOfTheWindow_data()
    {
        // The rows below show the caption's priorities. A document wins over a title. A missing
        // accessibility permission replaces the title. A cleared staff or project reads
        // "unassigned". The gap and locked rows carry no staff or project suffix.
        QTest::addColumn<WorkSample>("sample");
        QTest::addColumn<QString>("caption");
        const QDateTime at = localTime(u"2026-12-05 09:00:00"_s);
        const QString labels = u" · Staff: Alice · Project: Wedding"_s;

        WorkSample titled = foregroundSample(at);
        titled.document.clear();
        QTest::newRow("title") << titled << u"Window/document: Highlights v3"_s + labels;
        QTest::newRow("document before title")
            << foregroundSample(at) << u"Window/document: file:///Users/a/Movies/Wedding.fcpbundle"_s + labels;
        WorkSample blind = titled;
        blind.accessibility = false;
        QTest::newRow("accessibility unavailable, title recorded")
            << blind << u"Window/document: Accessibility unavailable for this session"_s + labels;
        WorkSample gap;
        gap.at = at;
        gap.seconds = 600;
        gap.state = SampleState::unobservedGap;
        QTest::newRow("gap") << gap << u"No activity recorded during this gap"_s;
        WorkSample retouch = foregroundSample(at, u"RETOUCH4ME Heal"_s);
        retouch.title.clear();
        retouch.document.clear();
        retouch.staffName.reset();
        retouch.assignedProject.clear();
        // The app name here is in upper case, and the app-specific caption still applies, so this
        // match ignores case.
        QTest::newRow("Retouch4me")
            << retouch
            << u"Retouch4me: document path not exposed; app time recorded · Staff: unassigned · Project: unassigned"_s;
        WorkSample mail = retouch;
        mail.app = u"Mail"_s;
        mail.state = SampleState::activeEstimated;
        QTest::newRow("nothing exposed")
            << mail << u"Window/document: not exposed by this app · Staff: unassigned · Project: unassigned"_s;
        WorkSample locked;
        locked.at = at;
        locked.seconds = 60;
        locked.app = u"Locked"_s;
        locked.state = SampleState::locked;
        locked.accessibility = true;
        QTest::newRow("away from the desk") << locked << u"Window/document: not exposed by this app"_s;
    }
    void sessionRowsSayWhatIsKnownOfTheWindow()
    {
        QFETCH(WorkSample, sample);
        QFETCH(QString, caption);
        DashboardRig d;
        d.append({sample});
        d.openPage(u"Activity Reports"_s);
        auto *sessions = d.find<QListView>(u"reports.sessions"_s);
        QTRY_COMPARE(column(sessions, RowRole::Caption), QStringList{caption});
        // The tag shows the raw state string, coloured by ActivityLook::state.
        QCOMPARE(column(sessions, RowRole::Tag), QStringList{sample.state});
        QCOMPARE(sessions->model()->index(0, 0).data(RowRole::TagColour).value<QColor>(),
                 ActivityLook::state(sample.state));
    }

    void sessionsShowNewestFirstAndFollowTheRecorder()
    {
        DashboardRig d;
        d.append(run(u"2026-12-05 09:00:00"_s, u"Final Cut Pro"_s, 3));
        d.openPage(u"Activity Reports"_s);
        auto *sessions = d.find<QListView>(u"reports.sessions"_s);
        QTRY_COMPARE(column(sessions, RowRole::Value), QStringList{u"0h 00m 03s"_s});
        // Seen while the page is open: a new session on top, then it grows.
        d.append(run(u"2026-12-05 09:05:00"_s, u"Finder"_s, 2));
        // Sessions are listed newest first. A session's range runs from its first to its last
        // sample: two samples at 9:05:00 and 9:05:01 read "9:05:00 AM – 9:05:01 AM".
        QTRY_COMPARE(column(sessions), (QStringList{u"9:05:00 AM – 9:05:01 AM · Finder"_s,
                                                    u"9:00:00 AM – 9:00:02 AM · Final Cut Pro"_s}));
        // These samples follow straight on from the previous run, so they extend that session to 5
        // seconds instead of opening a new one.
        d.append(run(u"2026-12-05 09:05:02"_s, u"Finder"_s, 3));
        QTRY_COMPARE(column(sessions, RowRole::Value), (QStringList{u"0h 00m 05s"_s, u"0h 00m 03s"_s}));
        // And while it is hidden, caught up when shown again.
        d.openPage(u"Dashboard"_s);
        d.append(run(u"2026-12-05 09:10:00"_s, u"Mail"_s, 1));
        d.openPage(u"Activity Reports"_s);
        // No QTRY is used here, so the hidden page must already have caught up by the time
        // openPage returns.
        QCOMPARE(column(sessions).size(), 3);
        QCOMPARE(column(sessions).first(), u"9:10:00 AM – 9:10:00 AM · Mail"_s);
    }

    void stateTotalsAndExport()
    {
        DashboardRig d;
        WorkSample gap;
        gap.at = localTime(u"2026-12-05 09:30:00"_s);
        // The gap lasts 900 seconds, which is 15 minutes. It is reported only on the gaps line and
        // is kept out of the state metrics.
        gap.seconds = 900;
        gap.state = SampleState::unobservedGap;
        d.append(run(u"2026-12-05 09:00:00"_s, u"Final Cut Pro"_s, 5)
                 + run(u"2026-12-05 09:10:00"_s, u"Mail"_s, 7, SampleState::idleEstimated) + SampleList{gap});
        d.openPage(u"Activity Reports"_s);
        QTRY_COMPARE(d.find<QLabel>(u"reports.metric.active"_s)->text(), u"0h 00m 05s"_s);
        QCOMPARE(d.find<QLabel>(u"reports.metric.idle-estimated"_s)->text(), u"0h 00m 07s"_s);
        QCOMPARE(d.find<QLabel>(u"reports.metric.locked"_s)->text(), u"0h 00m 00s"_s);
        QCOMPARE(d.find<QLabel>(u"reports.gaps"_s)->text(),
                 u"Unobserved gaps: 0h 15m 00s. Gaps are excluded from working time."_s);

        const QString target = d.rig.home.file(u"Exports/day.md"_s);
        QDir().mkpath(QFileInfo(target).path());
        // The fake save panel returns this path. Export writes the Markdown file there and a CSV
        // file with the same base name beside it, then reveals only the Markdown file.
        d.rig.fake.panels.nextSaveFile = target;
        d.click(u"reports.export"_s);
        QVERIFY(QFile::exists(target));
        QVERIFY(QFile::exists(d.rig.home.file(u"Exports/day.csv"_s)));
        QCOMPARE(d.rig.fake.panels.revealed, QStringList{target});
    }

    void exportWithoutSamplesSaysWhy()
    {
        DashboardRig d;
        d.openPage(u"Activity Reports"_s);
        d.click(u"reports.export"_s);
        // With no samples, export does nothing but show this error.
        QTRY_COMPARE(d.find<QLabel>(u"reports.error"_s)->text(),
                     u"No samples yet. Enable recording and grant permissions first."_s);
        QVERIFY(d.find<QLabel>(u"reports.error"_s)->isVisible());
    }

    void assigningAProject_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("project");
        // Entries are trimmed and cut to 120 characters. An entry of only spaces changes nothing:
        // the earlier project stays, the "project" setting stays empty, and the entry keeps its
        // text.
        QTest::newRow("trimmed") << u"  Miller wedding  "_s << u"Miller wedding"_s;
        QTest::newRow("130 characters keep 120") << QString(130, u'p') << QString(120, u'p');
        QTest::newRow("120 characters") << QString(120, u'q') << QString(120, u'q');
        QTest::newRow("spaces change nothing") << u"     "_s << u"Earlier shoot"_s;
    }
    void assigningAProject()
    {
        QFETCH(QString, entry);
        QFETCH(QString, project);
        DashboardRig d;
        // setProject is called on the tracker directly, and the test expects it to leave the
        // "project" setting unwritten. Only an assignment from the page persists.
        d.tracker().setProject(u"Earlier shoot"_s);
        d.openPage(u"Projects"_s);
        d.type(u"projects.entry"_s, entry);
        d.click(u"projects.assign"_s);
        QCOMPARE(d.tracker().project(), project);
        const bool assigned = !entry.trimmed().isEmpty();
        QCOMPARE(d.rig.fake.settings.value(u"project"_s).toString(), assigned ? project : QString());
        // A successful assignment clears the entry field, while a rejected one keeps what was
        // typed.
        QCOMPARE(d.find<QLineEdit>(u"projects.entry"_s)->text(), assigned ? QString() : entry);
        QTRY_COMPARE(d.find<QLabel>(u"projects.current"_s)->text(), u"Current project on this Mac: "_s + project);
    }

    void clearingTheProjectReadsUnassigned()
    {
        DashboardRig d;
        d.openPage(u"Projects"_s);
        d.type(u"projects.entry"_s, u"Wedding"_s);
        // Return in the entry assigns just as the button does.
        QTest::keyClick(d.find<QLineEdit>(u"projects.entry"_s), Qt::Key_Return);
        QTRY_COMPARE(d.find<QLabel>(u"projects.current"_s)->text(), u"Current project on this Mac: Wedding"_s);
        d.click(u"projects.clear"_s);
        QTRY_COMPARE(d.find<QLabel>(u"projects.current"_s)->text(), u"Current project on this Mac: Unassigned"_s);
        QCOMPARE(d.rig.fake.settings.value(u"project"_s).toString(), QString());
    }

    void projectListCountsLabelledForegroundTime()
    {
        DashboardRig d;
        // Three active samples stay on the default project and one is relabelled. The two
        // idle-estimated samples also fall under the default project, which gives 5 seconds
        // against 1.
        SampleList day = run(u"2026-12-05 09:00:00"_s, u"Final Cut Pro"_s, 4)
            + run(u"2026-12-05 09:10:00"_s, u"Mail"_s, 2, SampleState::idleEstimated);
        day[0].assignedProject = u"Shoot"_s;
        d.append(day);
        d.openPage(u"Projects"_s);
        auto *list = d.find<QListView>(u"projects.list"_s);
        QTRY_COMPARE(column(list), (QStringList{u"Wedding"_s, u"Shoot"_s}));
        // A project's caption mentions active/idle estimation only when its time includes
        // estimated states.
        QCOMPARE(column(list, RowRole::Caption), (QStringList{u"Assigned label · active/idle estimated · 0h 00m 05s"_s,
                                                              u"Assigned label · 0h 00m 01s"_s}));
        QCOMPARE(column(d.find<QListView>(u"projects.contexts"_s)),
                 QStringList{u"file:///Users/a/Movies/Wedding.fcpbundle"_s});
    }

    void pausingAsksApprovalAndRecordingDoesNot()
    {
        DashboardRig d;
        auto *toggle = d.find<QPushButton>(u"overview.recordToggle"_s);
        QTRY_COMPARE(toggle->text(), u"Pause this Mac"_s);

        // By default the rig's prompt cancels, so recording goes on. Every request is logged in
        // prompt.asked.
        d.click(u"overview.recordToggle"_s); // the prompt is cancelled
        QVERIFY(d.tracker().running());
        QCOMPARE(d.rig.prompt.asked.size(), 1);
        QCOMPARE(d.rig.prompt.asked[0].informativeText,
                 u"Enter the admin email and password to pause recording on this Mac."_s);

        // approveNext makes only the next prompt approve.
        d.approveNext();
        d.click(u"overview.recordToggle"_s);
        QVERIFY(!d.tracker().running());
        QTRY_COMPARE(toggle->text(), u"Record this Mac"_s);
        QCOMPARE(d.find<QLabel>(u"topBar.recording"_s)->text(), u"Paused"_s);

        d.click(u"overview.recordToggle"_s);
        QVERIFY(d.tracker().running());
        // Resuming records without asking: the prompt count stays at two.
        QCOMPARE(d.rig.prompt.asked.size(), 2);
        QTRY_COMPARE(d.find<QLabel>(u"topBar.recording"_s)->text(), u"Recording"_s);
    }

    void loggingOutNeedsApproval()
    {
        DashboardRig d;
        d.click(u"sidebar.logOut"_s);
        // A cancelled prompt leaves the admin logged in.
        QVERIFY(d.admin().isUnlocked());
        QCOMPARE(d.rig.prompt.asked.last().informativeText, u"Enter the admin email and password to log out."_s);
        d.approveNext();
        d.click(u"sidebar.logOut"_s);
        QVERIFY(!d.admin().isUnlocked());
    }

    void timelineColoursEachBinAndNamesItOnHover()
    {
        DashboardRig d;
        WorkSample gap;
        gap.at = localTime(u"2026-12-05 10:05:00"_s);
        gap.seconds = 300;
        gap.state = SampleState::unobservedGap;
        d.append(run(u"2026-12-05 09:00:00"_s, u"Final Cut Pro"_s, 30)
                 + run(u"2026-12-05 09:05:00"_s, u"Google Chrome"_s, 10) // less than Final Cut in its bin
                 + run(u"2026-12-05 09:15:00"_s, u"Google Chrome"_s, 20, SampleState::activeEstimated)
                 + run(u"2026-12-05 09:30:00"_s, u"Final Cut Pro"_s, 20, SampleState::idle)
                 + run(u"2026-12-05 09:45:00"_s, u"Mail"_s, 20, SampleState::foregroundUnverified)
                 + SampleList{gap} + run(u"2026-12-05 10:15:00"_s, u"Mail"_s, 20));
        auto *timeline = d.find<TimelineView>(u"timeline"_s);
        QTRY_VERIFY(timeline->isVisible());
        // Bins are 15 minutes long, so bin 36 starts at 9:00 and this slice runs from 8:45 to
        // 10:30. Bin 36 has 30 active seconds of one app against 10 of another, and the larger one
        // names the bin. Estimated-active time still names its app (bin 37). Idle, unverified and
        // gap time name their state instead.
        QTRY_COMPARE(timeline->bins().mid(35, 7),
                     (QStringList{u"none"_s, u"Final Cut Pro"_s, u"Google Chrome"_s, u"idle"_s,
                                  u"foreground-unverified"_s, u"unobserved-gap"_s, u"Mail"_s}));
        QVERIFY(!d.find<QLabel>(u"timeline.empty"_s)->isVisible());
        QCOMPARE(d.find<QLabel>(u"timeline.caption"_s)->text(), u"One day · 15-minute bins · blank means no sample"_s);

        const QImage drawn = timeline->grab().toImage();
        // The colour is read at the centre of each bin in a grab of the widget, not from the
        // model.
        auto colourAt = [&](int bin) { return drawn.pixel(timeline->binRect(bin).center()); };
        QCOMPARE(colourAt(35), Palette::canvas().rgb());
        QCOMPARE(colourAt(36), Palette::purple().rgb());
        QCOMPARE(colourAt(37), Palette::green().rgb());
        QCOMPARE(colourAt(38), Palette::gray().rgb());
        QCOMPARE(colourAt(39), Palette::orange().rgb());
        QVERIFY(colourAt(40) != Palette::gray().rgb() && colourAt(40) != Palette::canvas().rgb()); // faded gray
        QCOMPARE(colourAt(41), Palette::blue().rgb());

        const QPoint inBin = timeline->binRect(37).center();
        // The tooltip event is sent directly, because a synthetic mouse move alone would not raise
        // a tooltip in the test.
        QHelpEvent hover(QEvent::ToolTip, inBin, timeline->mapToGlobal(inBin));
        QApplication::sendEvent(timeline, &hover);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), u"9:15 AM – 9:30 AM · Google Chrome"_s);
        // Bin 0 starts at midnight, and a bin without samples reads "no sample".
        QCOMPARE(timeline->binToolTip(0), u"12:00 AM – 12:15 AM · no sample"_s);
    }

    void estimatesAreMarkedWhileTheInputCheckFails()
    {
        DashboardRig d;
        d.append(fourApps());
        // The input clock is refused, and permissions() makes the tracker read the permission
        // state again. Without that call the notice would not change.
        d.rig.fake.inputClock.allowed = false;
        d.tracker().permissions();
        QTRY_VERIFY(d.find<QLabel>(u"overview.inputNotice"_s)->isVisible());
        QCOMPARE(d.find<Tile>(u"overview.appTime"_s)->caption(), u"Active/idle estimated"_s);
        // The tile still totals the whole 100-second day. Only its caption says the time is
        // estimated.
        QCOMPARE(d.find<Tile>(u"overview.appTime"_s)->value(), u"0h 01m 40s"_s);
        QCOMPARE(column(d.find<QListView>(u"overview.apps"_s), RowRole::Caption).first(),
                 u"App in front · active/idle estimated"_s);
        d.openPage(u"Activity Reports"_s);
        QVERIFY(d.find<QLabel>(u"reports.inputNotice"_s)->isVisible());

        // Granting input access again and reading permissions once more turns the caption back and
        // hides the notice.
        d.rig.fake.inputClock.allowed = true;
        d.tracker().permissions();
        d.openPage(u"Dashboard"_s);
        QTRY_COMPARE(d.find<Tile>(u"overview.appTime"_s)->caption(), u"Foreground observed"_s);
        QVERIFY(!d.find<QLabel>(u"overview.inputNotice"_s)->isVisible());
    }

    void accessibilityRequestFromTheReports()
    {
        DashboardRig d;
        d.rig.fake.windowContext.isTrusted = false;
        d.tracker().permissions();
        d.openPage(u"Activity Reports"_s);
        QTRY_VERIFY(d.find<QWidget>(u"reports.accessibilityNotice"_s)->isVisible());
        // The request button asks the fake platform exactly once. The notice goes away only after
        // the permissions are refreshed with the trust granted.
        d.click(u"reports.requestAccessibility"_s);
        QCOMPARE(d.rig.fake.windowContext.requests, 1);
        d.rig.fake.windowContext.isTrusted = true;
        d.click(u"reports.refreshPermissions"_s);
        QTRY_VERIFY(!d.find<QWidget>(u"reports.accessibilityNotice"_s)->isVisible());
    }

    void previewShowsTheDemoDay()
    {
        // Preview mode loads its own demo day instead of appended samples and marks the overview
        // as fictional.
        DashboardRig d({.preview = true});
        QTRY_VERIFY(d.find<QLabel>(u"overview.demoNotice"_s)->isVisible());
        QCOMPARE(d.find<QLabel>(u"overview.demoNotice"_s)->text(), u"DEMO · All activity below is fictional."_s);
        QTRY_COMPARE(column(d.find<QListView>(u"overview.apps"_s)),
                     (QStringList{u"Final Cut Pro"_s, u"Lightroom"_s, u"Finder"_s}));
        QCOMPARE(d.find<Tile>(u"overview.appTime"_s)->value(), u"6h 50m 00s"_s);
    }

    void staffLabelAppliesWhenSubmitted()
    {
        DashboardRig d;
        d.append(run(u"2026-12-05 09:00:00"_s, u"Final Cut Pro"_s, 5));
        WorkSample jonas = foregroundSample(localTime(u"2026-12-05 09:10:00"_s));
        jonas.staffName = u"Jonas"_s;
        jonas.seconds = 42;
        d.append({jonas});
        d.openPage(u"Team Overview"_s);
        // Today's total counts only samples whose staff name matches this Mac's. While no name is
        // set it reads zero, even though samples exist.
        QTRY_COMPARE(d.find<QLabel>(u"team.today"_s)->text(), u"Today: 0h 00m 00s foreground observed"_s);
        // The name is typed in two parts, and nothing is applied until Return. It is trimmed when
        // applied, so the padded text is stored without its spaces.
        d.type(u"team.staffName"_s, u"  Jona"_s);
        QCOMPARE(d.tracker().staffName(), QString()); // nothing half-typed reaches the samples
        d.type(u"team.staffName"_s, u"s  "_s);
        QTest::keyClick(d.find<QLineEdit>(u"team.staffName"_s), Qt::Key_Return);
        QCOMPARE(d.tracker().staffName(), u"Jonas"_s);
        QCOMPARE(d.rig.fake.settings.value(u"staffName"_s).toString(), u"Jonas"_s);
        QTRY_COMPARE(d.find<QLabel>(u"team.today"_s)->text(), u"Today: 0h 00m 42s foreground observed"_s);
    }

    void workFolderIsChosenFromFileActivity()
    {
        DashboardRig d;
        d.openPage(u"File Activity"_s);
        QTRY_COMPARE(d.find<QLabel>(u"fileActivity.folder"_s)->text(), u"No work folder selected"_s);
        // The fake folder panel returns the scratch home, and the label shows that path as the
        // work folder.
        d.rig.fake.panels.nextFolder = d.rig.home.path();
        d.click(u"fileActivity.chooseFolder"_s);
        QTRY_COMPARE(d.find<QLabel>(u"fileActivity.folder"_s)->text(), d.rig.home.path());
    }
};

// The test class is declared in this .cpp, so its moc output must be included for Q_OBJECT.
QTEST_MAIN(TestDashboard)
#include "TestDashboard.moc"
