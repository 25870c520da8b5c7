#pragma once

#include <QDBusAbstractInterface>

namespace platform::linux_desktop {

// One logind session as a source of signals. Lock and Unlock ask the
// session's screen locker to act; the lock state itself is LockedHint.
class LogindSessionProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    LogindSessionProxy(const QString &path, const QDBusConnection &systemBus, QObject *parent = nullptr)
        : QDBusAbstractInterface(QStringLiteral("org.freedesktop.login1"), path, "org.freedesktop.login1.Session",
                                 systemBus, parent)
    {
    }

Q_SIGNALS:
    void Lock();
    void Unlock();
};

} // namespace platform::linux_desktop
