#pragma once

#include <QWidget>

class AdminAccount;
class Tracker;

// Temporary: stands where the admin dashboard goes until that screen exists,
// so that unlocking visibly leads somewhere and the admin can log out again.
class DashboardStandIn final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DashboardStandIn)

public:
    DashboardStandIn(AdminAccount &account, Tracker &tracker, QWidget *parent = nullptr);
};
