#pragma once

#include <QObject>

class AdminAccount;
class StudioServer;

namespace platform {
class SessionMonitor;
} // namespace platform

// Decides whether the application may quit. A power-off or restart is never
// held up; a staff computer without its own admin cannot be quit by its user;
// with an admin, quitting needs the admin's approval.
class AppDelegate final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppDelegate)

public:
    AppDelegate(AdminAccount &account, const StudioServer &server, platform::SessionMonitor &session,
                QObject *parent = nullptr);

    bool systemPoweringOff() const { return m_systemPoweringOff; }
    bool shouldTerminate();

private:
    AdminAccount &m_account;
    const StudioServer &m_server;
    bool m_systemPoweringOff = false;
};
