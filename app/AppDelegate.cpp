/*
 * Answers quit requests from the power-off flag and the admin account; once a power-off notice
 * arrives, the flag stays set for the rest of the process.
 */
#include "app/AppDelegate.h"

#include "access/AdminAccount.h"
#include "platform/SessionMonitor.h"
#include "server/StudioServer.h"

using namespace Qt::StringLiterals;

AppDelegate::AppDelegate(AdminAccount &account, const StudioServer &server, platform::SessionMonitor &session,
                         QObject *parent)
    : QObject(parent), m_account(account), m_server(server)
{
    connect(&session, &platform::SessionMonitor::willPowerOff, this, [this] { m_systemPoweringOff = true; });
}

bool AppDelegate::shouldTerminate()
{
    if (m_systemPoweringOff)
        return true;
    if (m_account.preview())
        return true; // the demonstration records nothing there is to guard
    // Without an admin, quitting is allowed only while no staff pairing exists.
    if (!m_account.configured())
        return !m_server.staffPaired();
    return m_account.confirmAdminAction(u"quit Corvane Studio"_s);
}
