/*
 * Assembles the admin window as the sidebar on the left and, on the right, the top bar, a heading
 * block and a stack of pages. Each page is registered under its Page:: title together with a
 * heading, a subtitle and its scroll area, and DashboardState's page decides which one is shown.
 * Both showPage() and the sidebar change that state, and pageChanged() then updates the heading
 * and the stack.
 */
#include "ui/Dashboard.h"

#include "ui/ActivityReportsPage.h"
#include "ui/ApplicationsPage.h"
#include "ui/ComputersPage.h"
#include "ui/DashboardSidebar.h"
#include "ui/DashboardStyle.h"
#include "ui/DashboardTopBar.h"
#include "ui/FileActivityPage.h"
#include "ui/OverviewPage.h"
#include "ui/ProjectsPage.h"
#include "ui/SettingsView.h"
#include "ui/TeamOverviewPage.h"
#include "ui/Text.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Dashboard::Dashboard(Tracker &tracker, AdminAccount &account, StudioServer &server, platform::Platform &platform,
                     QWidget *parent)
    : QWidget(parent), m_context{tracker, account, server, platform, m_state}
{
    setObjectName(u"dashboard"_s);
    // Without this attribute a plain QWidget does not paint the background the style sheet gives
    // #dashboard.
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(u"Corvane Studio"_s);
    setStyleSheet(DashboardStyle::styleSheet());
    resize(1280, 860);

    auto *frame = new QHBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(new DashboardSidebar(m_context, this));
    auto *main = new QVBoxLayout;
    main->setSpacing(0);
    main->addWidget(new DashboardTopBar(m_context, this));

    m_headingBlock = new QWidget(this);
    m_headingBlock->setObjectName(u"pageContent"_s);
    auto *headingLayout = new QVBoxLayout(m_headingBlock);
    headingLayout->setContentsMargins(32, 24, 32, 4);
    headingLayout->setSpacing(2);
    m_heading = Text::label(Text::Style::Title, {}, m_headingBlock);
    m_heading->setObjectName(u"page.heading"_s);
    m_subtitle = Text::label(Text::Style::Subtitle, {}, m_headingBlock);
    m_subtitle->setObjectName(u"page.subtitle"_s);
    headingLayout->addWidget(m_heading);
    headingLayout->addWidget(m_subtitle);
    main->addWidget(m_headingBlock);

    m_pages = new QStackedWidget(this);
    main->addWidget(m_pages, 1);
    frame->addLayout(main, 1);

    // The overview and settings pages get no heading, so pageChanged() hides the heading block for
    // them.
    addPage(Page::dashboard, {}, {}, new OverviewPage(m_context));
    addPage(Page::computers, u"Computers"_s, u"Registered devices and recording status"_s,
            new ComputersPage(m_context));
    addPage(Page::activityReports, u"Activity Reports"_s, u"Recorded states and export"_s,
            new ActivityReportsPage(m_context));
    addPage(Page::projects, u"Project Activity"_s, u"Project labels assigned to this Mac"_s,
            new ProjectsPage(m_context));
    addPage(Page::applications, u"Applications"_s, u"Measured foreground activity on this Mac"_s,
            new ApplicationsPage(m_context));
    addPage(Page::fileActivity, u"File Activity"_s, u"Changes in the folder you authorised"_s,
            new FileActivityPage(m_context));
    addPage(Page::teamOverview, u"Team Overview"_s, u"Connected staff and their Macs"_s,
            new TeamOverviewPage(m_context));
    addPage(Page::settings, {}, {}, new SettingsView(m_context));

    connect(&m_state, &DashboardState::pageChanged, this, &Dashboard::pageChanged);
    // The state starts on the dashboard page without emitting, so the first page and heading are
    // shown by calling this once directly.
    pageChanged();
}

void Dashboard::showPage(const QString &title)
{
    // Titles that were never added are ignored here.
    if (m_headings.contains(title))
        m_state.setPage(title);
}

void Dashboard::addPage(const QString &title, const QString &heading, const QString &subtitle, QWidget *page)
{
    // Each page scrolls on its own and keeps its place when the admin returns.
    auto *scroll = new QScrollArea(m_pages);
    // Horizontal scrolling is off and the content is resized to the viewport, so pages fit the
    // window's width and scroll only vertically.
    scroll->setObjectName(u"scroll."_s + title);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *margin = new QWidget;
    margin->setObjectName(u"pageContent"_s);
    auto *layout = new QVBoxLayout(margin);
    // The side margins of 32 match those of the heading block, so page content lines up under the
    // heading.
    layout->setContentsMargins(32, 16, 32, 32);
    layout->addWidget(page);
    scroll->setWidget(margin);
    m_pages->addWidget(scroll);
    // The key is the page title, which is also what DashboardState stores as the page.
    m_headings.insert(title, {heading, subtitle, scroll});
}

void Dashboard::pageChanged()
{
    const Heading heading = m_headings.value(m_state.page());
    m_heading->setText(heading.title);
    m_subtitle->setText(heading.subtitle);
    m_headingBlock->setVisible(!heading.title.isEmpty());
    m_pages->setCurrentWidget(heading.page);
}
