#include "platform/linux/LinuxHost.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

// hostnamed starts on demand; a machine that never answers must not hold up the caller.
constexpr int hostnamedTimeoutMs = 1000;
constexpr qint64 machineInfoLimit = 64 * 1024;

// One value of an environment-style file, as a shell would read it: quoted
// and unquoted pieces run together, backslashes escape outside single quotes.
QString unquoted(QByteArrayView raw)
{
    QByteArray value;
    const QByteArrayView text = raw.trimmed();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\'') {
            while (++i < text.size() && text[i] != '\'')
                value += text[i];
        } else if (c == '"') {
            while (++i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size() && QByteArrayView("\"\\`$").contains(text[i + 1]))
                    ++i;
                value += text[i];
            }
        } else if (c == '\\' && i + 1 < text.size()) {
            value += text[++i];
        } else {
            value += c;
        }
    }
    return QString::fromUtf8(value).trimmed();
}

} // namespace

LinuxHost::LinuxHost(QDBusConnection systemBus, QString machineInfo)
    : m_systemBus(std::move(systemBus)), m_machineInfo(std::move(machineInfo))
{
}

QString LinuxHost::computerName() const
{
    if (QString name = fromHostnamed(); !name.isEmpty())
        return name;
    if (QString name = fromMachineInfo(); !name.isEmpty())
        return name;
    return QSysInfo::machineHostName();
}

QString LinuxHost::fromHostnamed() const
{
    if (!m_systemBus.isConnected())
        return {};
    QDBusMessage get = QDBusMessage::createMethodCall(u"org.freedesktop.hostname1"_s, u"/org/freedesktop/hostname1"_s,
                                                      u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    get << u"org.freedesktop.hostname1"_s << u"PrettyHostname"_s;
    const QDBusMessage reply = m_systemBus.call(get, QDBus::Block, hostnamedTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return {};
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toString().trimmed();
}

QString LinuxHost::fromMachineInfo() const
{
    QFile file(m_machineInfo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = file.read(machineInfoLimit);
    QString name;
    // The last assignment wins, as when the file is sourced by a shell.
    for (const QByteArray &line : text.split('\n')) {
        const QByteArrayView trimmed = QByteArrayView(line).trimmed();
        if (trimmed.startsWith("PRETTY_HOSTNAME="))
            name = unquoted(trimmed.sliced(qsizetype(sizeof "PRETTY_HOSTNAME=") - 1));
    }
    return name;
}

} // namespace platform::linux_desktop
