#pragma once

#include <QObject>

namespace platform {

// Notices of the user session: sleep and wake, the session switching away and
// back, the screen locking, the computer powering off.
class SessionMonitor : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // The session's own lock flag, read on every sample.
    virtual bool sessionLocked() const = 0;

Q_SIGNALS:
    void willSleep();
    void didWake();
    void sessionResignedActive();
    void sessionBecameActive();
    void screenLockChanged(bool locked);
    void willPowerOff();
};

} // namespace platform
