#pragma once

#include "access/AdminAccount.h"
#include "app/AppDelegate.h"
#include "app/MainWindow.h"
#include "app/TrayMenu.h"
#include "recording/Tracker.h"
#include "server/StudioServer.h"

#include <QObject>

class ApprovalPrompt;

// The application: the three long-lived objects (the admin account, the
// studio server client and the recorder), the main window, the tray menu and
// the decision whether to quit. Everything here lives until the process ends.
class QuillmereApp final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuillmereApp)

public:
    struct Options
    {
        bool preview = false;  // demonstration mode, for the account and the recorder alike
        bool ownTimer = true;  // tests tick the recorder themselves
        StudioServer::Options server;
    };

    QuillmereApp(platform::Platform &platform, ApprovalPrompt &prompt, Options options, QObject *parent = nullptr);

    AdminAccount &account() { return m_account; }
    StudioServer &studioServer() { return m_server; }
    Tracker &tracker() { return m_tracker; }
    MainWindow &window() { return m_window; }
    TrayMenu &tray() { return m_tray; }
    AppDelegate &delegate() { return m_delegate; }

    // Shows the window and the tray icon.
    void show();
    // Asks the delegate; returns whether it agreed, and then announces it.
    bool requestQuit();

Q_SIGNALS:
    // The event loop may end: main() ends it.
    void quitApproved();

private:
    AdminAccount m_account;
    StudioServer m_server;
    Tracker m_tracker;
    AppDelegate m_delegate;
    MainWindow m_window;
    TrayMenu m_tray;
};
