#include "platform/linux/ProcessFacts.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

constexpr qint64 fileLimit = 16 * 1024;

QString unitAppId(QByteArrayView unit)
{
    QByteArrayView name = unit;
    bool scope = false;
    if (name.endsWith(".scope")) {
        name.chop(6);
        scope = true;
    } else if (name.endsWith(".service")) {
        name.chop(8);
        if (const qsizetype at = name.indexOf('@'); at >= 0)
            name.truncate(at);
    } else {
        return {};
    }
    if (!name.startsWith("app-"))
        return {};
    QList<QByteArray> parts = name.sliced(4).toByteArray().split('-');
    if (scope)
        parts.removeLast(); // the random part
    if (parts.isEmpty() || parts.size() > 2 || parts.constLast().isEmpty())
        return {};
    return QString::fromUtf8(parts.takeLast().replace("\\x2d", "-"));
}

} // namespace

QByteArray ProcessFacts::read(qint64 pid, const char *file) const
{
    QFile f(m_procRoot + u'/' + QString::number(pid) + u'/' + QLatin1StringView(file));
    return f.open(QIODevice::ReadOnly) ? f.read(fileLimit) : QByteArray();
}

QString ProcessFacts::command(qint64 pid) const
{
    return QString::fromUtf8(read(pid, "comm").trimmed());
}

QString ProcessFacts::programName(qint64 pid) const
{
    const QString target = QFileInfo(m_procRoot + u'/' + QString::number(pid) + u"/exe"_s).symLinkTarget();
    // A replaced program shows as "/usr/bin/name (deleted)".
    QString name = QFileInfo(target).fileName();
    if (name.endsWith(u" (deleted)"_s))
        name.chop(10);
    return name;
}

QString ProcessFacts::flatpakAppId(qint64 pid) const
{
    bool inApplication = false;
    for (const QByteArray &line : read(pid, "root/.flatpak-info").split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('['))
            inApplication = trimmed == "[Application]";
        else if (inApplication && trimmed.startsWith("name="))
            return QString::fromUtf8(trimmed.sliced(5).trimmed());
    }
    return {};
}

QString ProcessFacts::launchedAppId(qint64 pid) const
{
    // cgroup v2 has one line, "0::/user.slice/.../app.slice/app-gnome-org.gnome.Terminal-1234.scope".
    for (const QByteArray &line : read(pid, "cgroup").split('\n')) {
        const qsizetype slash = line.lastIndexOf('/');
        if (slash < 0)
            continue;
        if (QString id = unitAppId(QByteArrayView(line).sliced(slash + 1).trimmed()); !id.isEmpty())
            return id;
    }
    return {};
}

} // namespace platform::linux_desktop
