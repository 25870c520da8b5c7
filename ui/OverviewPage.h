#pragma once

#include "ui/DashboardContext.h"

#include <QWidget>

class DeferredRefresh;
class QLabel;
class QPushButton;
class RowListModel;
class RowListView;
class Tile;
class TimelinePanel;

// The Dashboard page: the greeting with this Mac's recording switch, the
// day's figures on tiles, and cards for the timeline, apps, projects and
// computers.
class OverviewPage final : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewPage(DashboardContext context, QWidget *parent = nullptr);

private:
    QWidget *greeting();
    QWidget *tiles();
    QWidget *appsCard();
    QWidget *projectActivityCard();
    QWidget *projectsCard();
    void render();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QPushButton *m_recordToggle;
    QLabel *m_demoNotice;
    QLabel *m_inputNotice;
    Tile *m_studioDevices;
    Tile *m_appTime;
    Tile *m_onlineNow;
    TimelinePanel *m_timeline;
    RowListModel *m_apps;
    RowListView *m_appList;
    QLabel *m_appsCaption;
    QLabel *m_noApps;
    RowListModel *m_projects;
    RowListView *m_projectList;
    QLabel *m_noProjects;
    QLabel *m_currentProject;
};
