#include "platform/linux/InstalledProgram.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace platform::linux_desktop {

QString installedExecutable()
{
    return QStringLiteral(QUILLMERE_INSTALLED_EXECUTABLE);
}

bool runningInstalledCopy()
{
    const QString installed = QFileInfo(installedExecutable()).canonicalFilePath();
    return !installed.isEmpty() && QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath() == installed;
}

} // namespace platform::linux_desktop
