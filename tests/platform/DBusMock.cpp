#include "tests/platform/DBusMock.h"

#include "tests/platform/ChildProcess.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QThread>

using namespace Qt::StringLiterals;

QString DBusMock::missing()
{
    if (const QString desktop = qEnvironmentVariable("QUILLMERE_DESKTOP_MISSING"); !desktop.isEmpty())
        return desktop;
    if (qEnvironmentVariableIsEmpty("QUILLMERE_DBUSMOCK_PYTHON"))
        return u"not installed: python3-dbusmock"_s;
    if (!QDBusConnection::systemBus().isConnected() || !QDBusConnection::sessionBus().isConnected())
        return u"no private buses: run through tests/support/with-desktop.sh"_s;
    return {};
}

DBusMock::DBusMock(Bus bus, const QString &name, const QStringList &arguments) : m_bus(bus), m_name(name)
{
    if (!missing().isEmpty())
        return;
    QStringList command{u"-m"_s, u"dbusmock"_s, bus == Bus::System ? u"--system"_s : u"--session"_s};
    // The mock logs every call it serves; unread, the log would fill the
    // pipe and stall the mock.
    m_process.setStandardOutputFile(QProcess::nullDevice());
    if (!startChild(m_process, qEnvironmentVariable("QUILLMERE_DBUSMOCK_PYTHON"), command + arguments))
        return;
    const QDeadlineTimer deadline(10'000);
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        if (this->bus().interface()->isServiceRegistered(name)) {
            m_ready = true;
            return;
        }
        QThread::msleep(20);
    }
}

DBusMock::~DBusMock()
{
    m_process.kill();
    m_process.waitForFinished();
}

QDBusConnection DBusMock::bus() const
{
    return m_bus == Bus::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
}

QDBusMessage DBusMock::call(const QString &path, const QString &interface, const QString &method,
                            const QVariantList &arguments) const
{
    QDBusMessage message = QDBusMessage::createMethodCall(m_name, path, interface, method);
    message.setArguments(arguments);
    return bus().call(message, QDBus::Block, 10'000);
}

QDBusMessage DBusMock::control(const QString &path, const QString &method, const QVariantList &arguments) const
{
    return call(path, u"org.freedesktop.DBus.Mock"_s, method, arguments);
}

QString mockTemplate(const QString &file)
{
    return QStringLiteral(QUILLMERE_TEST_MOCKS) + u'/' + file;
}
