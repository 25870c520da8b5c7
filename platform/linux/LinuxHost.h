#pragma once

#include "platform/Host.h"

#include <QDBusConnection>

namespace platform::linux_desktop {

// The pretty name the owner gave the computer: hostnamed's PrettyHostname,
// else PRETTY_HOSTNAME of the machine-info file, else the network host name.
class LinuxHost final : public Host
{
public:
    explicit LinuxHost(QDBusConnection systemBus, QString machineInfo = QStringLiteral("/etc/machine-info"));

    QString computerName() const override;

private:
    QString fromHostnamed() const;
    QString fromMachineInfo() const;

    QDBusConnection m_systemBus;
    QString m_machineInfo;
};

} // namespace platform::linux_desktop
