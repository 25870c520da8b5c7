#pragma once

#include "ui/DashboardContext.h"

#include <QWidget>

class DeferredRefresh;
class QLabel;
class QLineEdit;

// The staff label this Mac gives new activity, and the studio's other Macs.
class TeamOverviewPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TeamOverviewPage(DashboardContext context, QWidget *parent = nullptr);

private:
    void render();
    void saveStaffName();

    DashboardContext m_context;
    DeferredRefresh *m_refresh;
    QLineEdit *m_staffName;
    QLabel *m_today;
};
