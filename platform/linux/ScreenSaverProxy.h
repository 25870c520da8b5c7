#pragma once

#include <QDBusAbstractInterface>

namespace platform::linux_desktop {

// A desktop's screen saver service (org.freedesktop.ScreenSaver, or GNOME's
// org.gnome.ScreenSaver, which share the signal).
class ScreenSaverProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    // service doubles as the interface name; path is where the object lives.
    ScreenSaverProxy(const char *service, const QString &path, const QDBusConnection &sessionBus,
                     QObject *parent = nullptr)
        : QDBusAbstractInterface(QLatin1StringView(service), path, service, sessionBus, parent)
    {
    }

Q_SIGNALS:
    void ActiveChanged(bool active);
};

} // namespace platform::linux_desktop
