#include "platform/linux/SystemdUserServices.h"

#include "platform/linux/InstalledProgram.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

bool SystemdUserServices::runningInstalledCopy() const
{
    return linux_desktop::runningInstalledCopy();
}

QString SystemdUserServices::installedExecutable() const
{
    return linux_desktop::installedExecutable();
}

QString SystemdUserServices::unitFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/systemd/user"_s;
}

int SystemdUserServices::control(const QStringList &arguments)
{
    QProcess systemctl;
    systemctl.setStandardOutputFile(QProcess::nullDevice());
    systemctl.setStandardErrorFile(QProcess::nullDevice());
    systemctl.start(u"systemctl"_s, QStringList{u"--user"_s} + arguments, QIODevice::NotOpen);
    if (!systemctl.waitForStarted() || !systemctl.waitForFinished(10'000))
        return -1;
    return systemctl.exitStatus() == QProcess::NormalExit ? systemctl.exitCode() : -1;
}

} // namespace platform::linux_desktop
