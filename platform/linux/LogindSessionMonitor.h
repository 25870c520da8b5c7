#pragma once

#include "platform/SessionMonitor.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>

namespace platform::linux_desktop {

// Session notices from logind on the system bus (sleep, wake, power-off, the
// session's lock state and whether it is the active one on its seat) and from
// the desktop's screen saver on the session bus. Without either bus it
// carries on without those notices.
class LogindSessionMonitor final : public SessionMonitor
{
    Q_OBJECT

public:
    LogindSessionMonitor(QDBusConnection systemBus, QDBusConnection sessionBus, QObject *parent = nullptr);

    // logind's LockedHint for this session.
    bool sessionLocked() const override;

private:
    QString findSession() const;
    void watchSession();
    void readSession(const QStringList &names);
    void sessionChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
    void setLockedHint(bool locked);
    void setActive(bool active);
    void prepareForSleep(bool start);
    void delaySleep();

    QDBusConnection m_system;
    QString m_session; // the session's object path; empty when logind does not know it
    bool m_lockedHint = false;
    bool m_active = true;
    // While held, logind waits (a few seconds at most) before the computer
    // sleeps, so the log written on will-sleep reaches the disk first.
    QDBusUnixFileDescriptor m_sleepDelay;
};

} // namespace platform::linux_desktop
