#pragma once

#include "ui/DashboardContext.h"

#include <QWidget>

class DeferredRefresh;
class QLabel;
class QLineEdit;
class RowListModel;
class RowListView;

// The project label this Mac gives new activity, the labels of the day, and
// the window contexts seen (clues, not verified projects).
class ProjectsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectsPage(DashboardContext context, QWidget *parent = nullptr);

private:
    void render();
    void assign();
    void clear();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLabel *m_current;
    QLineEdit *m_entry;
    RowListModel *m_projects;
    RowListView *m_projectList;
    QLabel *m_noProjects;
    RowListModel *m_contexts;
    RowListView *m_contextList;
    QLabel *m_noContexts;
};
