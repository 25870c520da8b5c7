#include "platform/linux/LogindSessionMonitor.h"

#include "platform/linux/LogindManagerProxy.h"
#include "platform/linux/LogindSessionProxy.h"
#include "platform/linux/PropertiesProxy.h"
#include "platform/linux/ScreenSaverProxy.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

const QString login1 = u"org.freedesktop.login1"_s;
const QString sessionInterface = u"org.freedesktop.login1.Session"_s;
// Start-up must not hang on a bus that does not answer.
constexpr int callTimeoutMs = 500;

} // namespace

LogindSessionMonitor::LogindSessionMonitor(QDBusConnection systemBus, QDBusConnection sessionBus, QObject *parent)
    : SessionMonitor(parent), m_system(std::move(systemBus))
{
    if (sessionBus.isConnected()) {
        for (const auto &[service, path] : {std::pair{"org.freedesktop.ScreenSaver", u"/org/freedesktop/ScreenSaver"_s},
                                            std::pair{"org.gnome.ScreenSaver", u"/org/gnome/ScreenSaver"_s}}) {
            auto *saver = new ScreenSaverProxy(service, path, sessionBus, this);
            connect(saver, &ScreenSaverProxy::ActiveChanged, this, &SessionMonitor::screenLockChanged);
        }
    }
    if (!m_system.isConnected())
        return;
    auto *manager = new LogindManagerProxy(m_system, this);
    connect(manager, &LogindManagerProxy::PrepareForSleep, this, &LogindSessionMonitor::prepareForSleep);
    connect(manager, &LogindManagerProxy::PrepareForShutdown, this, [this](bool start) {
        if (start)
            Q_EMIT willPowerOff();
    });
    m_session = findSession();
    if (!m_session.isEmpty())
        watchSession();
    delaySleep();
}

bool LogindSessionMonitor::sessionLocked() const
{
    return m_lockedHint;
}

QString LogindSessionMonitor::findSession() const
{
    // "auto" is the caller's own session, or its user's graphical one when
    // the caller runs outside any (started as a user service).
    const QString id = qEnvironmentVariable("XDG_SESSION_ID", u"auto"_s);
    QDBusMessage get = QDBusMessage::createMethodCall(login1, u"/org/freedesktop/login1"_s,
                                                      u"org.freedesktop.login1.Manager"_s, u"GetSession"_s);
    get << id;
    const QDBusMessage reply = m_system.call(get, QDBus::Block, callTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"o"_s)
        return {};
    return reply.arguments().constFirst().value<QDBusObjectPath>().path();
}

void LogindSessionMonitor::watchSession()
{
    auto *session = new LogindSessionProxy(m_session, m_system, this);
    connect(session, &LogindSessionProxy::Lock, this, [this] { Q_EMIT screenLockChanged(true); });
    connect(session, &LogindSessionProxy::Unlock, this, [this] { Q_EMIT screenLockChanged(false); });
    auto *properties = new PropertiesProxy(login1, m_session, m_system, this);
    connect(properties, &PropertiesProxy::PropertiesChanged, this, &LogindSessionMonitor::sessionChanged);
    readSession({u"LockedHint"_s, u"Active"_s});
}

void LogindSessionMonitor::readSession(const QStringList &names)
{
    for (const QString &name : names) {
        QDBusMessage get =
            QDBusMessage::createMethodCall(login1, m_session, u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
        get << sessionInterface << name;
        const QDBusMessage reply = m_system.call(get, QDBus::Block, callTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != u"v"_s)
            continue;
        sessionChanged(sessionInterface, {{name, reply.arguments().constFirst().value<QDBusVariant>().variant()}}, {});
    }
}

void LogindSessionMonitor::sessionChanged(const QString &interface, const QVariantMap &changed,
                                          const QStringList &invalidated)
{
    if (interface != sessionInterface)
        return;
    if (const QVariant locked = changed.value(u"LockedHint"_s); locked.metaType() == QMetaType::fromType<bool>())
        setLockedHint(locked.toBool());
    if (const QVariant active = changed.value(u"Active"_s); active.metaType() == QMetaType::fromType<bool>())
        setActive(active.toBool());
    QStringList reread;
    for (const QString &name : {u"LockedHint"_s, u"Active"_s}) {
        if (invalidated.contains(name))
            reread += name;
    }
    if (!reread.isEmpty())
        readSession(reread);
}

void LogindSessionMonitor::setLockedHint(bool locked)
{
    if (locked == m_lockedHint)
        return;
    m_lockedHint = locked;
    // Also a notice: a Lock signal may have set the recorder's flag, and an
    // unlock at the locker's own prompt sends no Unlock signal.
    Q_EMIT screenLockChanged(locked);
}

void LogindSessionMonitor::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (active)
        Q_EMIT sessionBecameActive();
    else
        Q_EMIT sessionResignedActive();
}

void LogindSessionMonitor::prepareForSleep(bool start)
{
    if (start) {
        Q_EMIT willSleep();
        m_sleepDelay = {};
    } else {
        Q_EMIT didWake();
        delaySleep();
    }
}

void LogindSessionMonitor::delaySleep()
{
    QDBusMessage inhibit = QDBusMessage::createMethodCall(login1, u"/org/freedesktop/login1"_s,
                                                          u"org.freedesktop.login1.Manager"_s, u"Inhibit"_s);
    inhibit << u"sleep"_s << u"Corvane Studio"_s << u"Writes the activity log before the computer sleeps"_s
            << u"delay"_s;
    const QDBusMessage reply = m_system.call(inhibit, QDBus::Block, callTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == u"h"_s)
        m_sleepDelay = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
}

} // namespace platform::linux_desktop
