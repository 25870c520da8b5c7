#include "app/TrayMenu.h"

#include "access/AdminAccount.h"
#include "recording/Tracker.h"
#include "server/StudioServer.h"
#include "ui/Symbol.h"

using namespace Qt::StringLiterals;

namespace {

QAction *namedAction(QMenu &menu, const QString &text, const QString &name)
{
    QAction *action = menu.addAction(text);
    action->setObjectName(name);
    return action;
}

} // namespace

TrayMenu::TrayMenu(AdminAccount &account, Tracker &tracker, StudioServer &server, QObject *parent)
    : QObject(parent), m_account(account), m_tracker(tracker), m_server(server)
{
    m_menu.setObjectName(u"trayMenu"_s);
    m_status = namedAction(m_menu, QString(), u"trayStatus"_s);
    m_status->setEnabled(false);
    m_recording = namedAction(m_menu, QString(), u"trayRecording"_s);
    QAction *open = namedAction(m_menu, u"Open dashboard"_s, u"trayOpen"_s);
    m_export = namedAction(m_menu, u"Export today's report"_s, u"trayExport"_s);
    m_logOut = namedAction(m_menu, u"Log out"_s, u"trayLogOut"_s);
    m_menu.addSeparator();
    m_quit = namedAction(m_menu, u"Quit (admin)"_s, u"trayQuit"_s);

    connect(m_recording, &QAction::triggered, this, &TrayMenu::switchRecording);
    connect(open, &QAction::triggered, this, &TrayMenu::openWindowRequested);
    connect(m_export, &QAction::triggered, &m_tracker, &Tracker::exportReport);
    connect(m_logOut, &QAction::triggered, this, &TrayMenu::logOut);
    connect(m_quit, &QAction::triggered, this, &TrayMenu::quitRequested);

    m_icon.setContextMenu(&m_menu);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            Q_EMIT openWindowRequested();
    });

    connect(&m_tracker, &Tracker::runningChanged, this, &TrayMenu::render);
    connect(&m_account, &AdminAccount::isUnlockedChanged, this, &TrayMenu::render);
    connect(&m_account, &AdminAccount::configuredChanged, this, &TrayMenu::render);
    connect(&m_server, &StudioServer::staffPairedChanged, this, &TrayMenu::render);
    render();
}

void TrayMenu::render()
{
    const bool recording = m_tracker.running();
    const bool unlocked = m_account.isUnlocked();
    const bool staffPaired = m_server.staffPaired();

    m_icon.setIcon(symbolIcon(recording ? Symbol::RecordCircleFill : Symbol::PauseCircle));
    m_icon.setToolTip(recording ? u"Tracking"_s : u"Paused"_s);

    m_status->setText(recording ? u"Work activity recording"_s : u"Recording paused"_s);
    m_recording->setText(recording ? u"Pause recording (admin)"_s : u"Enable recording (admin)"_s);
    m_recording->setEnabled(unlocked);
    m_export->setEnabled(unlocked || staffPaired);
    m_logOut->setVisible(unlocked);
    m_quit->setVisible(unlocked || (!m_account.configured() && !staffPaired));
}

void TrayMenu::switchRecording()
{
    // Stopping needs the admin's word; starting again does not.
    if (m_tracker.running() && !m_account.confirmAdminAction(u"pause recording"_s))
        return;
    m_tracker.toggle();
}

void TrayMenu::logOut()
{
    if (m_account.confirmAdminAction(u"log out"_s))
        m_account.lock();
}
