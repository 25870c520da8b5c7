#pragma once

#include "platform/Host.h"

namespace platform::linux_desktop {

// The "pretty" host name systemd keeps in /etc/machine-info (what desktop
// settings call the device name), else the plain host name.
class MachineInfoHost final : public Host
{
public:
    explicit MachineInfoHost(QString machineInfo = QStringLiteral("/etc/machine-info"));
    QString computerName() const override;

private:
    QString m_machineInfo;
};

} // namespace platform::linux_desktop
