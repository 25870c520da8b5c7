#pragma once

#include <QDBusAbstractInterface>
#include <QStringList>
#include <QVariantMap>

namespace platform::linux_desktop {

// The standard property-change signal of one D-Bus object.
class PropertiesProxy final : public QDBusAbstractInterface
{
    Q_OBJECT

public:
    PropertiesProxy(const QString &service, const QString &path, const QDBusConnection &bus, QObject *parent = nullptr)
        : QDBusAbstractInterface(service, path, "org.freedesktop.DBus.Properties", bus, parent)
    {
    }

Q_SIGNALS:
    void PropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
};

} // namespace platform::linux_desktop
