#include "platform/linux/QtProcessRunner.h"

#include <QProcess>
#include <QStandardPaths>

namespace platform::linux_desktop {

ProcessResult QtProcessRunner::run(const QString &program, const QStringList &arguments) const
{
    ProcessResult result;
    const QString executable = QStandardPaths::findExecutable(program);
    if (executable.isEmpty())
        return result;
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(executable, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return result;
    result.launched = true;
    // Reading as it comes keeps a full pipe from stalling the child.
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(1000);
        result.output += process.readAllStandardOutput();
    }
    result.output += process.readAllStandardOutput();
    result.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return result;
}

} // namespace platform::linux_desktop
