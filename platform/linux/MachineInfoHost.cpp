#include "platform/linux/MachineInfoHost.h"

#include <QFile>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {
namespace {

// The file is shell-style assignments: a value may be quoted, and inside
// double quotes a backslash escapes the next character.
QString unquoted(const QString &value)
{
    if (value.size() >= 2 && value.front() == u'\'' && value.back() == u'\'')
        return value.mid(1, value.size() - 2);
    if (value.size() < 2 || value.front() != u'"' || value.back() != u'"')
        return value;
    QString text;
    for (qsizetype i = 1; i < value.size() - 1; ++i) {
        if (value[i] == u'\\' && i + 1 < value.size() - 1)
            ++i;
        text += value[i];
    }
    return text;
}

} // namespace

MachineInfoHost::MachineInfoHost(QString machineInfo) : m_machineInfo(std::move(machineInfo)) {}

QString MachineInfoHost::computerName() const
{
    QFile file(m_machineInfo);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString prefix = u"PRETTY_HOSTNAME="_s;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(prefix)) {
                const QString name = unquoted(line.mid(prefix.size())).trimmed();
                if (!name.isEmpty())
                    return name;
            }
        }
    }
    return QSysInfo::machineHostName();
}

} // namespace platform::linux_desktop
