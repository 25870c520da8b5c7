#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The per-user service manager that keeps the watchdog: it reopens the
// recorder after an unexpected stop.
class ServiceManager
{
public:
    virtual ~ServiceManager() = default;
    // Only the installed program installs a watchdog: a copy run from a build
    // folder or a download never does.
    virtual bool runningInstalledCopy() const = 0;
    virtual QString installedExecutable() const = 0;
    // The folder of the user's own unit files.
    virtual QString unitFolder() const = 0;
    // Runs the service manager's command line for the user; its exit status,
    // or -1 when it could not be started. Its output is discarded.
    virtual int control(const QStringList &arguments) = 0;
};

} // namespace platform
