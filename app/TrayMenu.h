#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class AdminAccount;
class QAction;
class StudioServer;
class Tracker;

// The tray icon and its menu: whether recording is on, the admin's recording
// switch, the way back to the window, the day's export, logging out and
// quitting, each shown and enabled by who is signed in on this computer.
class TrayMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayMenu)

public:
    TrayMenu(AdminAccount &account, Tracker &tracker, StudioServer &server, QObject *parent = nullptr);

    QMenu &menu() { return m_menu; }
    QSystemTrayIcon &icon() { return m_icon; }

Q_SIGNALS:
    void openWindowRequested();
    void quitRequested();

private:
    void render();
    void switchRecording();
    void logOut();

    AdminAccount &m_account;
    Tracker &m_tracker;
    StudioServer &m_server;

    QMenu m_menu;
    QSystemTrayIcon m_icon;
    QAction *m_status;
    QAction *m_recording;
    QAction *m_export;
    QAction *m_logOut;
    QAction *m_quit;
};
