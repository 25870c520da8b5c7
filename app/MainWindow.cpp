/*
 * Hosts one content widget at a time, chosen from the account and pairing state. Changes in
 * unlock, configuration or pairing rerun the choice, and a different choice replaces the widget;
 * Ctrl+Q is forwarded as quitRequested rather than quitting directly.
 */
#include "app/MainWindow.h"

#include "access/AdminAccount.h"
#include "platform/Host.h"
#include "ui/Dashboard.h"
#include "server/StudioServer.h"
#include "ui/AdminGate.h"
#include "ui/StaffDashboard.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QSystemTrayIcon>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

MainWindow::MainWindow(AdminAccount &account, Tracker &tracker, StudioServer &server, platform::Platform &platform,
                       QWidget *parent)
    : QWidget(parent), m_account(account), m_tracker(tracker), m_server(server), m_platform(platform)
{
    setObjectName(u"mainWindow"_s);
    setWindowTitle(u"Corvane Studio"_s);
    setMinimumSize(880, 720);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    connect(quit, &QShortcut::activated, this, &MainWindow::quitRequested);

    connect(&m_account, &AdminAccount::isUnlockedChanged, this, &MainWindow::showChosenScreen);
    connect(&m_account, &AdminAccount::configuredChanged, this, &MainWindow::showChosenScreen);
    connect(&m_server, &StudioServer::staffPairedChanged, this, &MainWindow::showChosenScreen);
    // The first screen is built directly; later ones are built only through showChosenScreen.
    m_screen = chosenScreen();
    m_content = build(m_screen);
    layout->addWidget(m_content);
}

void MainWindow::bringToFront()
{
    // A minimized window is restored; otherwise show also covers a hidden one.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Without a tray there would be no way back to a hidden window; it goes
    // to the task bar instead.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        event->ignore();
        showMinimized();
        return;
    }
    // With a tray the close is accepted and the window hides.
    event->accept();
}

MainWindow::Screen MainWindow::chosenScreen() const
{
    // Order matters: an unlocked admin wins even on a paired staff computer, and a configured
    // admin keeps the gate while locked.
    if (m_account.isUnlocked())
        return Screen::Dashboard;
    if (m_server.staffPaired() && !m_account.configured())
        return Screen::StaffDashboard;
    return Screen::AdminGate;
}

void MainWindow::showChosenScreen()
{
    const Screen screen = chosenScreen();
    // Repeated signals that leave the choice unchanged keep the current widget and its state.
    if (screen == m_screen)
        return;
    m_screen = screen;
    // The old screen may be the one whose button led here; it goes once the
    // event that got us here is over.
    layout()->removeWidget(m_content);
    m_content->hide();
    m_content->deleteLater();
    m_content = build(screen);
    layout()->addWidget(m_content);
}

QWidget *MainWindow::build(Screen screen)
{
    switch (screen) {
    case Screen::Dashboard: return new Dashboard(m_tracker, m_account, m_server, m_platform, this);
    case Screen::StaffDashboard: return new StaffDashboard(m_tracker, m_server, this);
    case Screen::AdminGate: break;
    }
    // AdminGate is built after the switch, so it is also the result for any other value.
    return new AdminGate(m_account, m_tracker, m_server, m_platform.host.computerName(), this);
}
