#pragma once

#include <QPointer>
#include <QWidget>

namespace platform {
struct Platform;
}

class AdminAccount;
class StudioServer;
class Tracker;

// The one window, titled "Corvane Studio". What it shows follows who is
// signed in: the admin dashboard while unlocked, the staff dashboard on a
// paired staff computer without its own admin, the admin gate otherwise.
// Closing it leaves the application, the tray and recording running.
class MainWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    enum class Screen { Dashboard, StaffDashboard, AdminGate };

    MainWindow(AdminAccount &account, Tracker &tracker, StudioServer &server, platform::Platform &platform,
               QWidget *parent = nullptr);

    Screen screen() const { return m_screen; }
    QWidget *content() const { return m_content; }

    // Shows the window in front of the others.
    void bringToFront();

Q_SIGNALS:
    // The user asked to quit from the window with Ctrl+Q.
    void quitRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Screen chosenScreen() const;
    void showChosenScreen();
    QWidget *build(Screen screen);

    AdminAccount &m_account;
    Tracker &m_tracker;
    StudioServer &m_server;
    platform::Platform &m_platform;
    Screen m_screen = Screen::AdminGate;
    QPointer<QWidget> m_content;
};
