#include "server/StudioServer.h"

#include "recording/StoredSettings.h"
#include "server/ServerAddress.h"
#include "server/ServerReply.h"

#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Far above a day of one machine's events with long titles, far below what
// would strain memory: a server sending more is broken or hostile.
constexpr qint64 maxReplyBytes = 128 * 1024 * 1024;

// Replies are children of the access manager; ours go as soon as we have read them.
struct ReplyDisposal
{
    void operator()(QNetworkReply *reply) const
    {
        reply->disconnect();
        reply->deleteLater();
    }
};

} // namespace

StudioServer::StudioServer(platform::Platform &platform, Options options, QObject *parent)
    : QObject(parent), m_platform(platform), m_options(std::move(options)),
      m_serverURL(StoredSettings::text(platform.settings, u"studioServerURL"_s, ServerAddress::defaultAddress)),
      m_staffPaired(readDeviceToken(DeviceItem::Staff).has_value()),
      m_staffEmail(StoredSettings::text(platform.settings, u"studioStaffEmail"_s)),
      m_adminDevicePaired(readDeviceToken(DeviceItem::Admin).has_value()), m_status(u"Server not connected"_s)
{
}

StudioServer::~StudioServer()
{
    m_closing = true;
    // Aborting finishes the reply at once; its caller goes on to its end and
    // finds every further request refused.
    for (QNetworkReply *reply : m_network.findChildren<QNetworkReply *>())
        reply->abort();
}

void StudioServer::setServerURL(const QString &address)
{
    publish(m_serverURL, address, &StudioServer::serverURLChanged);
}

void StudioServer::setStatus(const QString &status)
{
    publish(m_status, status, &StudioServer::statusChanged);
}

ServerResult<QUrl> StudioServer::normalizedURL() const
{
    return ServerAddress::normalized(m_serverURL);
}

QCoro::Task<ServerResult<QByteArray>> StudioServer::send(QString path, Method method,
                                                         std::optional<QJsonObject> payload, QString token)
{
    if (m_closing)
        co_return ServerError{u"The recorder is closing."_s};
    const ServerResult<QUrl> base = normalizedURL();
    if (!base.ok())
        co_return base.error();
    const ServerResult<QUrl> url = ServerAddress::route(base.value(), path);
    if (!url.ok())
        co_return url.error();

    QNetworkRequest request(url.value());
    request.setTransferTimeout(int(m_options.timeout.count()));
    request.setSslConfiguration(m_options.tls);
    request.setRawHeader("Accept", "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    QByteArray body;
    if (payload) {
        body = QJsonDocument(*payload).toJson(QJsonDocument::Compact);
        request.setRawHeader("Content-Type", "application/json");
    }
    std::unique_ptr<QNetworkReply, ReplyDisposal> reply(method == Method::Get ? m_network.get(request)
                                                                               : m_network.post(request, body));

    ServerReply::Ending ending = ServerReply::Ending::Finished;
    connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
            [&ending, r = reply.get()](qint64 received, qint64 total) {
                if (received > maxReplyBytes || total > maxReplyBytes) {
                    ending = ServerReply::Ending::TooLarge;
                    r->abort();
                }
            });
    // The transfer time-out above only notices silence.
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, reply.get(), [&ending, r = reply.get()] {
        // Stopped in a turn of the event loop of its own: stopping resumes
        // this coroutine, which must not destroy the timer inside its signal.
        QMetaObject::invokeMethod(
            r,
            [&ending, r] {
                if (!r->isRunning())
                    return;
                ending = ServerReply::Ending::PastDeadline;
                r->abort();
            },
            Qt::QueuedConnection);
    });
    deadline.start(m_options.deadline);
    co_await reply.get();
    co_return ServerReply::interpret(*reply, ending);
}
