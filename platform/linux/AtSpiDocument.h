#pragma once

#include <QDBusConnection>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>

#include <optional>

class QDBusMessage;

namespace platform::linux_desktop {

// The document an application's active window shows (a browser's page
// address), as the application itself reports it over AT-SPI. Read only when
// the desktop's accessibility is switched on: applications register only
// then, and switching it on is the user's decision for the whole desktop,
// never ours. Every call waits at most until the caller's deadline, and the
// reader follows a fixed short path, never walking an application's tree.
class AtSpiDocument final
{
    Q_DISABLE_COPY_MOVE(AtSpiDocument)

public:
    explicit AtSpiDocument(QDBusConnection sessionBus);
    ~AtSpiDocument();

    // nullopt when the application exposes no document or does not answer in time.
    std::optional<QString> read(qint64 pid, const QDeadlineTimer &deadline);

private:
    struct Node
    {
        QString service;
        QString path;
    };

    bool enabled(const QDeadlineTimer &deadline);
    bool connect(const QDeadlineTimer &deadline);
    std::optional<Node> application(qint64 pid, const QDeadlineTimer &deadline);
    std::optional<Node> activeFrame(const Node &app, const QDeadlineTimer &deadline);
    // nullopt when the frame did not answer in time.
    std::optional<bool> isActive(const Node &frame, const QDeadlineTimer &deadline);
    std::optional<QString> embeddedDocument(const Node &frame, const QDeadlineTimer &deadline);
    // The reply when it came in time with the expected signature.
    std::optional<QDBusMessage> call(const QDBusConnection &bus, const Node &node, const QString &interface,
                                     const QString &method, const QVariantList &arguments, const char *signature,
                                     const QDeadlineTimer &deadline);

    QDBusConnection m_session;
    const QString m_busName; // our connection to the accessibility bus, named per reader
    std::optional<QDBusConnection> m_bus;
    bool m_enabled = false;
    QElapsedTimer m_sinceEnabledCheck;
    QHash<qint64, Node> m_applications;
    QHash<QString, qint64> m_pidOfService;
    QHash<QString, Node> m_activeFrames; // by application service
    QElapsedTimer m_sinceRegistryRead;
};

} // namespace platform::linux_desktop
