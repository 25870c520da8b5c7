#pragma once

#include "server/StudioServer.h"
#include "tests/recording/TrackerRig.h"
#include "ui/Dashboard.h"

#include <QTest>

#include <memory>

class StudioTestServer;

// The admin's dashboard, shown, on a recorder of the scripted desktop with an
// unlocked admin whose approvals the test scripts. Its studio server client
// talks to the test studio when there is one.
struct DashboardRig
{
    static inline const QString email = QStringLiteral("admin@corvane.example");
    static inline const QString password = QStringLiteral("correct horse battery");

    struct Options
    {
        bool consent = true;
        bool recording = true;
        bool preview = false;
        QDateTime now = QDateTime(QDate(2026, 12, 5), QTime(11, 0), Qt::LocalTime).toUTC();
        const StudioTestServer *studio = nullptr;
        std::chrono::milliseconds serverTimeout = std::chrono::seconds(20);
    };

    explicit DashboardRig(Options options);
    DashboardRig() : DashboardRig(Options{}) {}

    Tracker &tracker() { return *rig.tracker; }
    AdminAccount &admin() { return *rig.admin; }
    void append(const SampleList &samples);
    // The next approval prompt is answered with the admin's own login.
    void approveNext();
    void openPage(const QString &title);

    template<typename T>
    T *find(const QString &name) const
    {
        T *widget = dashboard->findChild<T *>(name);
        if (!widget)
            qWarning("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        return widget;
    }
    // Types into a line edit as the admin would.
    void type(const QString &field, const QString &text);
    void click(const QString &button);

    TrackerRig rig;
    std::unique_ptr<StudioServer> server;
    std::unique_ptr<Dashboard> dashboard;
};
