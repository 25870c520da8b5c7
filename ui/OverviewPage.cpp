/*
 * Assembles the Dashboard page from a greeting with the recording button, a row of three clickable
 * tiles, notices, the timeline and four cards, then fills them in render() from the Tracker,
 * DashboardState's search text and StudioServer. Builder methods run once from the constructor,
 * each creating its widgets and storing the pointers render() later writes to. Every tracker,
 * search and server change signal only requests a refresh, so render() runs at most once per
 * event-loop turn and only while the page is visible. Tiles and the Assign button switch pages
 * through DashboardState rather than acting themselves.
 */
#include "ui/OverviewPage.h"

#include "platform/Clock.h"
#include "platform/Platform.h"
#include "recording/Tracker.h"
#include "reports/Reports.h"
#include "server/StudioServer.h"
#include "ui/AppRows.h"
#include "ui/Card.h"
#include "ui/ComputersPanel.h"
#include "ui/DashboardState.h"
#include "ui/DeferredRefresh.h"
#include "ui/GuardedActions.h"
#include "ui/Palette.h"
#include "ui/ProjectRows.h"
#include "ui/RowListModel.h"
#include "ui/RowListView.h"
#include "ui/Symbols.h"
#include "ui/Text.h"
#include "ui/Tile.h"
#include "ui/TimelinePanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Rows the overview's lists show before they scroll.
constexpr int appRowsShown = 6;
constexpr int projectRowsShown = 5;

} // namespace

OverviewPage::OverviewPage(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(16);
    // The order of these calls is the order on screen, top to bottom.
    layout->addWidget(greeting());

    m_demoNotice = Text::label(Text::Style::Banner, u"DEMO · All activity below is fictional."_s, this);
    m_demoNotice->setObjectName(u"overview.demoNotice"_s);
    layout->addWidget(m_demoNotice);
    m_inputNotice = Text::label(Text::Style::Notice,
                                u"App foreground time is observed. Active and idle are estimates from macOS event "
                                "timing because the Input Monitoring check has not succeeded."_s,
                                this);
    m_inputNotice->setObjectName(u"overview.inputNotice"_s);
    layout->addWidget(m_inputNotice);
    layout->addWidget(tiles());

    auto *timeline = new Card(u"Activity Timeline · This Mac"_s, u"chart.bar.fill"_s, this);
    m_timeline = new TimelinePanel(timeline);
    timeline->body()->addWidget(m_timeline);
    layout->addWidget(timeline);

    // A two-by-two grid of equal-width columns: apps and project activity on top, live computers
    // and projects below.
    auto *cards = new QGridLayout;
    cards->setSpacing(16);
    cards->addWidget(appsCard(), 0, 0);
    cards->addWidget(projectActivityCard(), 0, 1);
    auto *computers = new Card(u"Live Computers"_s, u"desktopcomputer"_s, this);
    computers->body()->addWidget(new ComputersPanel(m_context, computers));
    cards->addWidget(computers, 1, 0);
    cards->addWidget(projectsCard(), 1, 1);
    cards->setColumnStretch(0, 1);
    cards->setColumnStretch(1, 1);
    layout->addLayout(cards);
    layout->addStretch();

    Tracker &tracker = m_context.tracker;
    // Any of these signals marks the page stale; several firing in one recorder tick still yield a
    // single render.
    for (auto changed : {&Tracker::samplesChanged, &Tracker::runningChanged, &Tracker::inputAllowedChanged,
                         &Tracker::projectChanged})
        connect(&tracker, changed, m_refresh, &DeferredRefresh::request);
    // The search text filters the apps list, so typing re-renders the page.
    connect(&m_context.state, &DashboardState::searchTextChanged, m_refresh, &DeferredRefresh::request);
    for (auto changed : {&StudioServer::devicesChanged, &StudioServer::adminConnectedChanged})
        connect(&m_context.server, changed, m_refresh, &DeferredRefresh::request);
}

QWidget *OverviewPage::greeting()
{
    auto *greeting = new QWidget(this);
    auto *layout = new QHBoxLayout(greeting);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *sun = new QLabel(greeting);
    sun->setPixmap(Symbols::icon(u"sun.max.fill"_s, Palette::orange()).pixmap(28, 28));
    layout->addWidget(sun, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(Text::label(Text::Style::Title, u"Good day, Admin"_s, greeting));
    texts->addWidget(Text::label(Text::Style::Subtitle, u"Here is what your studio has recorded today."_s, greeting));
    layout->addLayout(texts, 1);
    m_recordToggle = new QPushButton(greeting);
    m_recordToggle->setObjectName(u"overview.recordToggle"_s);
    m_recordToggle->setProperty("prominent", true);
    m_recordToggle->setIconSize({18, 18});
    layout->addWidget(m_recordToggle, 0, Qt::AlignVCenter);
    connect(m_recordToggle, &QPushButton::clicked, this, [this] {
        // Only pausing asks for confirmation, with this reason text; starting records at once. The
        // button's text and icon are not changed here; they follow runningChanged through the
        // deferred render.
        GuardedActions::toggleRecording(m_context.tracker, m_context.account, u"pause recording on this Mac"_s);
    });
    return greeting;
}

QWidget *OverviewPage::tiles()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_studioDevices = new Tile(u"Studio devices"_s, u"desktopcomputer"_s, Palette::blue(), row);
    m_studioDevices->setObjectName(u"overview.studioDevices"_s);
    m_appTime = new Tile(u"App time"_s, u"clock.fill"_s, Palette::blue(), row);
    m_appTime->setObjectName(u"overview.appTime"_s);
    m_onlineNow = new Tile(u"Online now"_s, u"chart.bar.fill"_s, Palette::green(), row);
    m_onlineNow->setObjectName(u"overview.onlineNow"_s);
    // Each tile opens its own page: devices go to computers, app time to applications, and online
    // now to the team overview.
    const std::pair<Tile *, QString> targets[] = {
        {m_studioDevices, Page::computers}, {m_appTime, Page::applications}, {m_onlineNow, Page::teamOverview}};
    for (const auto &[tile, page] : targets) {
        layout->addWidget(tile, 1);
        // The init-capture copies the page name, since targets is a local array gone once tiles()
        // returns.
        connect(tile, &Tile::clicked, &m_context.state, [this, page = page] { m_context.state.setPage(page); });
    }
    return row;
}

QWidget *OverviewPage::appsCard()
{
    auto *card = new Card(u"Today's Activity"_s, u"square.grid.2x2.fill"_s, this);
    m_apps = new RowListModel(this);
    m_appList = new RowListView(m_apps, appRowsShown, card);
    m_appList->setObjectName(u"overview.apps"_s);
    m_appsCaption = Text::label(Text::Style::Caption, {}, card);
    m_appsCaption->setObjectName(u"overview.appsCaption"_s);
    // Shown instead of the list and its caption when no app matches; render() switches the three.
    m_noApps = Text::label(Text::Style::Subtitle, u"No foreground app activity yet."_s, card);
    card->body()->addWidget(m_appList);
    card->body()->addWidget(m_appsCaption);
    card->body()->addWidget(m_noApps);
    card->body()->addStretch();
    return card;
}

QWidget *OverviewPage::projectActivityCard()
{
    auto *card = new Card(u"Project Activity"_s, u"folder.fill"_s, this);
    card->body()->addWidget(Text::label(Text::Style::Caption, u"Admin labels · see work context"_s, card));
    m_projects = new RowListModel(this);
    m_projectList = new RowListView(m_projects, projectRowsShown, card);
    m_projectList->setObjectName(u"overview.projects"_s);
    m_noProjects = Text::label(Text::Style::Subtitle, u"No admin project label yet."_s, card);
    card->body()->addWidget(m_projectList);
    card->body()->addWidget(m_noProjects);
    card->body()->addStretch();
    return card;
}

QWidget *OverviewPage::projectsCard()
{
    auto *card = new Card(u"Projects"_s, u"folder.fill"_s, this);
    m_currentProject = Text::label(Text::Style::Body, {}, card);
    m_currentProject->setObjectName(u"overview.currentProject"_s);
    card->body()->addWidget(m_currentProject);
    card->body()->addWidget(Text::label(Text::Style::Caption,
                                        u"A project label is assigned by the admin. It does not verify an FCP "
                                        "timeline, Lightroom catalog, or completed work."_s,
                                        card));
    auto *open = new QPushButton(u"Assign a project"_s, card);
    open->setObjectName(u"overview.openProjects"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addStretch();
    card->body()->addLayout(buttons);
    card->body()->addStretch();
    // Assign a project only switches to the projects page; the label is set there.
    connect(open, &QPushButton::clicked, &m_context.state, [this] { m_context.state.setPage(Page::projects); });
    return card;
}

void OverviewPage::render()
{
    const Tracker &tracker = m_context.tracker;
    const DayFigures &figures = tracker.figures();
    const bool running = tracker.running();

    // Text and icon name the action a click performs: Pause while running, Record otherwise.
    m_recordToggle->setText(running ? u"Pause this Mac"_s : u"Record this Mac"_s);
    m_recordToggle->setIcon(Symbols::icon(running ? u"pause.circle.fill"_s : u"record.circle.fill"_s, Qt::white));
    // The demo banner shows only when the tracker is in preview; the input notice shows only while
    // input access is not allowed.
    m_demoNotice->setVisible(tracker.preview());
    m_inputNotice->setVisible(!tracker.inputAllowed());

    // App time is the sum of every app's observed value, not only those matching the search: two
    // apps with 3600 and 1800 give 5400 to Reports::duration.
    const QList<AppTotal> &totals = figures.appTotals();
    double observed = 0;
    for (const AppTotal &total : totals)
        observed += total.observed;
    m_appTime->setValue(Reports::duration(observed));
    m_appTime->setCaption(tracker.inputAllowed() ? u"Foreground observed"_s : u"Active/idle estimated"_s);
    const StudioServer &server = m_context.server;
    // Counts every registered device, online or not.
    m_studioDevices->setValue(QString::number(server.devices().size()));
    // The device caption changes once the admin is connected to the server.
    m_studioDevices->setCaption(server.adminConnected() ? u"Registered Macs"_s : u"This Mac · connect for staff"_s);
    // Staff Macs only: the admin's own registered Mac carries no staff link.
    const QDateTime now = m_context.platform.clock.now();
    const auto onlineStaff = std::count_if(server.devices().cbegin(), server.devices().cend(),
                                           [&](const RemoteDevice &d) { return d.staffId && d.isOnline(now); });
    // This Mac counts as one while recording. Recording with two staff online shows 3 and the
    // caption This Mac · 2 staff; paused with none online shows 0.
    m_onlineNow->setValue(QString::number((running ? 1 : 0) + onlineStaff));
    m_onlineNow->setCaption(u"This Mac · "_s + QString::number(onlineStaff) + u" staff"_s);

    // The timeline covers the local calendar day of now, starting at its local midnight.
    const QDateTime dayStart = now.toLocalTime().date().startOfDay();
    // The last argument tells the panel whether any sample was recorded at all.
    m_timeline->setDay(dayStart, figures.timelineBins(dayStart), !tracker.samples().isEmpty());

    // Only the apps list and its count follow the search text; for example, 4 matching apps give
    // the caption Scroll for all 4 apps.
    const QList<AppTotal> visible = figures.visibleAppTotals(m_context.state.searchText());
    m_apps->setRows(AppRows::rows(visible, tracker.inputAllowed()));
    m_appsCaption->setText(u"Scroll for all "_s + QString::number(visible.size()) + u" apps"_s);
    m_appList->setVisible(!visible.isEmpty());
    m_appsCaption->setVisible(!visible.isEmpty());
    m_noApps->setVisible(visible.isEmpty());

    // Project rows ignore the search.
    const QList<LabelTotal> projects = figures.projectTotals();
    m_projects->setRows(ProjectRows::rows(projects));
    m_projectList->setVisible(!projects.isEmpty());
    m_noProjects->setVisible(projects.isEmpty());
    // An empty project reads Unassigned.
    m_currentProject->setText(u"Current project on this Mac: "_s
                              + (tracker.project().isEmpty() ? u"Unassigned"_s : tracker.project()));
}
