#pragma once

#include <QDBusAbstractInterface>

namespace platform::linux_desktop {

// logind's manager as a source of signals: QtDBus delivers each D-Bus signal
// to the Qt signal of the same name and arguments.
class LogindManagerProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    explicit LogindManagerProxy(const QDBusConnection &systemBus, QObject *parent = nullptr)
        : QDBusAbstractInterface(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                 "org.freedesktop.login1.Manager", systemBus, parent)
    {
    }

Q_SIGNALS:
    // true just before the computer sleeps, false once it woke up.
    void PrepareForSleep(bool start);
    // true just before it powers off or restarts.
    void PrepareForShutdown(bool start);
};

} // namespace platform::linux_desktop
