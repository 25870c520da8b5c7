#pragma once

#include "platform/ServiceManager.h"

namespace platform::linux_desktop {

// The watchdog as systemd user units, driven through `systemctl --user`.
class SystemdUserServices final : public ServiceManager
{
public:
    bool runningInstalledCopy() const override;
    QString installedExecutable() const override;
    QString unitFolder() const override;
    int control(const QStringList &arguments) override;
};

} // namespace platform::linux_desktop
