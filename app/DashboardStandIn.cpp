/*
 * Builds a minimal dashboard: a title, today's total app time and a Log out button that locks the
 * account only after admin approval.
 */
#include "app/DashboardStandIn.h"

#include "access/AdminAccount.h"
#include "recording/Tracker.h"
#include "reports/Reports.h"
#include "ui/TextStyle.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DashboardStandIn::DashboardStandIn(AdminAccount &account, Tracker &tracker, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"dashboard"_s);
    auto *title = new QLabel(u"Admin dashboard"_s, this);
    setTextStyle(title, TextStyle::LargeTitle);
    auto *today = new QLabel(this);
    auto *logOut = new QPushButton(u"Log out"_s, this);
    logOut->setObjectName(u"dashboardLogOut"_s);
    // A declined or failed approval leaves the dashboard unlocked.
    connect(logOut, &QPushButton::clicked, this, [&account] {
        if (account.confirmAdminAction(u"log out"_s))
            account.lock();
    });
    // Sums observed time over all app totals; it reruns on every samplesChanged and once now, and
    // the connection ends with the label because the label is the context.
    auto render = [today, &tracker] {
        double observed = 0;
        for (const AppTotal &total : tracker.figures().appTotals())
            observed += total.observed;
        today->setText(u"App time today: "_s + Reports::duration(observed));
    };
    connect(&tracker, &Tracker::samplesChanged, today, render);
    render();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->addWidget(title);
    layout->addWidget(today);
    layout->addWidget(logOut, 0, Qt::AlignLeft);
    layout->addStretch(1);
}
