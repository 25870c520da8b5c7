#pragma once

#include <QString>

namespace platform::linux_desktop {

// What /proc tells about a process that helps name the application behind a
// window. Every answer is empty when the process is gone or not ours to read.
class ProcessFacts final
{
public:
    explicit ProcessFacts(QString procRoot = QStringLiteral("/proc")) : m_procRoot(std::move(procRoot)) {}

    // The kernel's short command name.
    QString command(qint64 pid) const;
    // The file name of the running program.
    QString programName(qint64 pid) const;
    // The application id of a Flatpak sandbox the process runs in.
    QString flatpakAppId(qint64 pid) const;
    // The application id in the name of the systemd unit a launcher started
    // the process in: app[-<launcher>]-<id>-<random>.scope or
    // app[-<launcher>]-<id>[@<random>].service, dashes in the id escaped as \x2d.
    QString launchedAppId(qint64 pid) const;

private:
    QByteArray read(qint64 pid, const char *file) const;

    QString m_procRoot;
};

} // namespace platform::linux_desktop
