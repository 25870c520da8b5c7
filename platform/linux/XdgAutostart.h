#pragma once

#include "platform/LoginItems.h"

namespace platform::linux_desktop {

// Launch at login as an XDG autostart entry, which every freedesktop session
// (and systemd's autostart generator) honours.
class XdgAutostart final : public LoginItems
{
public:
    // entryPath: ~/.config/autostart/<identifier>.desktop
    XdgAutostart(QString entryPath, QString executable, bool installedCopy);

    Status status() const override;
    std::optional<QString> registerApp() override;
    std::optional<QString> unregisterApp() override;

private:
    QString m_entryPath;
    QString m_executable;
    bool m_installedCopy;
};

} // namespace platform::linux_desktop
