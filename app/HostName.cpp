/*
 * Falls back to "Mac" when the system reports no host name.
 */
#include "app/HostName.h"

#include <QSysInfo>

using namespace Qt::StringLiterals;

QString hostName()
{
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? u"Mac"_s : name;
}
