#pragma once

#include "server/RemoteDevice.h"

#include <QWidget>

#include <array>

class DeferredRefresh;
class QLabel;
class QLineEdit;
class QPushButton;
class QSettings;
class QToolButton;
class QVBoxLayout;
class RowListModel;
class RowListView;
class StudioServer;

namespace platform {
class Clock;
} // namespace platform

// The admin's view of the whole studio through the studio server: the online
// sign-in, new staff accounts, the staff and their Macs, a Mac's recording
// request, and what the chosen Mac uploaded today. Every outcome shows in the
// server's status line; this view keeps only its form and a busy flag.
class RemoteAdminView final : public QWidget
{
    Q_OBJECT

public:
    // The studio's online admin, the sign-in offered until another was used.
    static const QString onlineAdminEmail;

    RemoteAdminView(StudioServer &server, const QSettings &settings, const platform::Clock &clock,
                    QWidget *parent = nullptr);

private:
    QWidget *signInForm();
    QWidget *staffForm();
    void render();
    void renderButtons();
    void renderDevices();
    void renderActivity();
    void connectServer();
    void createStaff();
    void setBusy(bool busy);
    void setRevealStaffPassword(bool reveal);

    StudioServer &m_server;
    const platform::Clock &m_clock;
    DeferredRefresh *m_refresh;
    bool m_busy = false;
    bool m_revealStaffPassword = false;

    QLabel *m_status;
    QWidget *m_signIn;
    QLineEdit *m_address;
    QLineEdit *m_adminEmail;
    QLineEdit *m_adminPassword;
    QPushButton *m_connect;
    QWidget *m_connected;
    QLabel *m_summary;
    QLabel *m_staffHint;
    QLineEdit *m_staffName;
    QLineEdit *m_pcName;
    QLineEdit *m_staffEmail;
    QLineEdit *m_staffPassword;
    QToolButton *m_reveal;
    QPushButton *m_create;
    QLabel *m_staffCaption;
    QWidget *m_staffAccounts;
    RowListModel *m_staff;
    QVBoxLayout *m_devices;
    QList<std::pair<RemoteDevice, bool>> m_shownDevices; // each Mac as its row shows it, with its online state
    QLabel *m_noDevices;
    QWidget *m_activity;
    QLabel *m_activityHeading;
    QLabel *m_noActivity;
    std::array<QLabel *, 2> m_listTitles;
    RowListModel *m_appTotals;
    RowListView *m_appTotalList;
    RowListModel *m_events;
    RowListView *m_eventList;
};
