#include "platform/linux/AtSpiDocument.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include <limits>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

const QString accessible = u"org.a11y.atspi.Accessible"_s;
// The switch can change at any time; looking every ten seconds costs one
// call and notices within a few samples.
constexpr qint64 enabledCheckEveryMs = 10'000;
// An application not registered (yet) sends us back to the registry at most this often.
constexpr qint64 registryReadEveryMs = 5'000;
constexpr quint32 stateActive = 1u << 1;
constexpr quint32 relationEmbeds = 13;

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, std::numeric_limits<int>::max()));
}

// (so) pairs: references to accessible objects.
void readNodes(const QDBusArgument &argument, QList<std::pair<QString, QString>> &nodes)
{
    argument.beginArray();
    while (!argument.atEnd()) {
        QString service;
        QDBusObjectPath path;
        argument.beginStructure();
        argument >> service >> path;
        argument.endStructure();
        nodes.append({service, path.path()});
    }
    argument.endArray();
}

QDBusArgument firstArgument(const QDBusMessage &reply)
{
    return reply.arguments().constFirst().value<QDBusArgument>();
}

} // namespace

AtSpiDocument::AtSpiDocument(QDBusConnection sessionBus)
    : m_session(std::move(sessionBus)), m_busName(u"quillmere-atspi-%1"_s.arg(quintptr(this)))
{
}

AtSpiDocument::~AtSpiDocument()
{
    if (m_bus)
        QDBusConnection::disconnectFromBus(m_busName);
}

std::optional<QString> AtSpiDocument::read(qint64 pid, const QDeadlineTimer &deadline)
{
    if (pid <= 0 || !enabled(deadline) || !connect(deadline))
        return std::nullopt;
    const std::optional<Node> app = application(pid, deadline);
    if (!app)
        return std::nullopt;
    const std::optional<Node> frame = activeFrame(*app, deadline);
    return frame ? embeddedDocument(*frame, deadline) : std::nullopt;
}

bool AtSpiDocument::enabled(const QDeadlineTimer &deadline)
{
    if (m_sinceEnabledCheck.isValid() && !m_sinceEnabledCheck.hasExpired(enabledCheckEveryMs))
        return m_enabled;
    m_sinceEnabledCheck.start();
    m_enabled = false;
    if (!m_session.isConnected())
        return false;
    const std::optional<QDBusMessage> reply =
        call(m_session, {u"org.a11y.Bus"_s, u"/org/a11y/bus"_s}, u"org.freedesktop.DBus.Properties"_s, u"GetAll"_s,
             {u"org.a11y.Status"_s}, "a{sv}", deadline);
    if (!reply)
        return false;
    const QVariantMap status = qdbus_cast<QVariantMap>(firstArgument(*reply));
    // A screen reader makes applications register too.
    m_enabled = status.value(u"IsEnabled"_s).toBool() || status.value(u"ScreenReaderEnabled"_s).toBool();
    return m_enabled;
}

bool AtSpiDocument::connect(const QDeadlineTimer &deadline)
{
    if (m_bus && m_bus->isConnected())
        return true;
    if (m_bus) {
        // The bus went away (the session's accessibility service restarted): start afresh.
        QDBusConnection::disconnectFromBus(m_busName);
        m_bus.reset();
        m_applications.clear();
        m_pidOfService.clear();
        m_activeFrames.clear();
        m_sinceRegistryRead.invalidate();
    }
    const std::optional<QDBusMessage> reply = call(m_session, {u"org.a11y.Bus"_s, u"/org/a11y/bus"_s},
                                                   u"org.a11y.Bus"_s, u"GetAddress"_s, {}, "s", deadline);
    if (!reply)
        return false;
    QDBusConnection bus = QDBusConnection::connectToBus(reply->arguments().constFirst().toString(), m_busName);
    m_bus = bus;
    return bus.isConnected();
}

std::optional<AtSpiDocument::Node> AtSpiDocument::application(qint64 pid, const QDeadlineTimer &deadline)
{
    if (const auto it = m_applications.constFind(pid); it != m_applications.constEnd())
        return *it;
    if (m_sinceRegistryRead.isValid() && !m_sinceRegistryRead.hasExpired(registryReadEveryMs))
        return std::nullopt;
    m_sinceRegistryRead.start();
    const std::optional<QDBusMessage> reply =
        call(*m_bus, {u"org.a11y.atspi.Registry"_s, u"/org/a11y/atspi/accessible/root"_s}, accessible,
             u"GetChildren"_s, {}, "a(so)", deadline);
    if (!reply)
        return std::nullopt;
    QList<std::pair<QString, QString>> apps;
    readNodes(firstArgument(*reply), apps);
    m_applications.clear();
    for (const auto &[service, path] : std::as_const(apps)) {
        // Bus names are never reused, so a pid once learnt stays right.
        if (!m_pidOfService.contains(service)) {
            const std::optional<QDBusMessage> owner =
                call(*m_bus, {u"org.freedesktop.DBus"_s, u"/org/freedesktop/DBus"_s}, u"org.freedesktop.DBus"_s,
                     u"GetConnectionUnixProcessID"_s, {service}, "u", deadline);
            if (!owner)
                continue;
            m_pidOfService.insert(service, owner->arguments().constFirst().toUInt());
        }
        m_applications.insert(m_pidOfService.value(service), Node{service, path});
    }
    return m_applications.contains(pid) ? std::optional(m_applications.value(pid)) : std::nullopt;
}

std::optional<AtSpiDocument::Node> AtSpiDocument::activeFrame(const Node &app, const QDeadlineTimer &deadline)
{
    // The frame that was active last time mostly still is: one question
    // instead of listing the frames and asking each.
    if (const auto last = m_activeFrames.constFind(app.service); last != m_activeFrames.constEnd()) {
        const std::optional<bool> active = isActive(*last, deadline);
        if (active && *active)
            return *last;
        m_activeFrames.remove(app.service);
        if (!active)
            return std::nullopt;
    }
    const std::optional<QDBusMessage> reply = call(*m_bus, app, accessible, u"GetChildren"_s, {}, "a(so)", deadline);
    if (!reply) {
        // Gone, or too slow to ask again soon: the next sample looks it up afresh.
        m_applications.remove(m_pidOfService.value(app.service));
        return std::nullopt;
    }
    QList<std::pair<QString, QString>> frames;
    readNodes(firstArgument(*reply), frames);
    for (const auto &[service, path] : std::as_const(frames)) {
        const std::optional<bool> active = isActive({service, path}, deadline);
        if (!active)
            return std::nullopt;
        if (*active)
            return *m_activeFrames.insert(app.service, Node{service, path});
    }
    return std::nullopt;
}

std::optional<bool> AtSpiDocument::isActive(const Node &frame, const QDeadlineTimer &deadline)
{
    const std::optional<QDBusMessage> state = call(*m_bus, frame, accessible, u"GetState"_s, {}, "au", deadline);
    if (!state)
        return std::nullopt;
    const QList<quint32> bits = qdbus_cast<QList<quint32>>(firstArgument(*state));
    return !bits.isEmpty() && (bits.constFirst() & stateActive);
}

std::optional<QString> AtSpiDocument::embeddedDocument(const Node &frame, const QDeadlineTimer &deadline)
{
    // A browser's frame embeds the page's document; the frame's own document
    // is the browser's interface, not what the user reads.
    const std::optional<QDBusMessage> reply =
        call(*m_bus, frame, accessible, u"GetRelationSet"_s, {}, "a(ua(so))", deadline);
    if (!reply)
        return std::nullopt;
    QList<std::pair<QString, QString>> documents;
    const QDBusArgument relations = firstArgument(*reply);
    relations.beginArray();
    while (!relations.atEnd()) {
        quint32 type = 0;
        QList<std::pair<QString, QString>> targets;
        relations.beginStructure();
        relations >> type;
        readNodes(relations, targets);
        relations.endStructure();
        if (type == relationEmbeds)
            documents += targets;
    }
    relations.endArray();
    for (const auto &[service, path] : std::as_const(documents)) {
        // Firefox names the address DocURL, Chromium URI.
        for (const QString &attribute : {u"DocURL"_s, u"URI"_s}) {
            const std::optional<QDBusMessage> value = call(*m_bus, {service, path}, u"org.a11y.atspi.Document"_s,
                                                           u"GetAttributeValue"_s, {attribute}, "s", deadline);
            if (!value)
                return std::nullopt;
            if (QString text = value->arguments().constFirst().toString(); !text.isEmpty())
                return text;
        }
    }
    return std::nullopt;
}

std::optional<QDBusMessage> AtSpiDocument::call(const QDBusConnection &bus, const Node &node, const QString &interface,
                                                const QString &method, const QVariantList &arguments,
                                                const char *signature, const QDeadlineTimer &deadline)
{
    const int timeout = remainingMs(deadline);
    if (timeout <= 0)
        return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(node.service, node.path, interface, method);
    message.setArguments(arguments);
    // Asking must not start the accessibility services: if they are not
    // running, there is nothing to read.
    message.setAutoStartService(false);
    // Block without running the event loop: nothing else of ours runs meanwhile.
    QDBusMessage reply = bus.call(message, QDBus::Block, timeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1StringView(signature))
        return std::nullopt;
    return reply;
}

} // namespace platform::linux_desktop
