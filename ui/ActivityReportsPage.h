#pragma once

#include "ui/DashboardContext.h"

#include <QHash>
#include <QWidget>

class DeferredRefresh;
class QLabel;
class RowListView;
class SessionListModel;

// The day's time per recorded state, its sessions newest first, the export,
// and what the permissions allow the recorder to see.
class ActivityReportsPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ActivityReportsPage(DashboardContext context, QWidget *parent = nullptr);

private:
    void render();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLabel *m_inputNotice;
    QWidget *m_accessibilityNotice;
    QHash<QString, QLabel *> m_metrics; // by state word
    QLabel *m_gaps;
    QLabel *m_error;
    SessionListModel *m_sessions;
    RowListView *m_sessionList;
    QLabel *m_noSessions;
};
