#pragma once

#include "platform/Platform.h"
#include "server/ReplyFields.h"
#include "server/ServerResult.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <optional>

// The one client of the studio server: the address and the one line of status
// the screens show, over requests that suspend the main thread's work only
// while they are in flight.
class StudioServer final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudioServer)

    Q_PROPERTY(QString serverURL READ serverURL WRITE setServerURL NOTIFY serverURLChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)

public:
    struct Options
    {
        // Without a byte from the server for this long, a request fails.
        std::chrono::milliseconds timeout = std::chrono::seconds(20);
        // The certificate authorities a server is checked against.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    };

    enum class Method { Get, Post };

    StudioServer(platform::Platform &platform, Options options, QObject *parent = nullptr);

    const QString &serverURL() const { return m_serverURL; }
    const QString &status() const { return m_status; }

    void setServerURL(const QString &address);

    // The request layer. `path` is a route beginning with "/" (it may carry a
    // query); `token` is a bearer token or empty. Fails before any traffic
    // when the address is not acceptable.
    ServerResult<QUrl> normalizedURL() const;
    template<typename T>
    QCoro::Task<ServerResult<T>> request(QString path, Method method, std::optional<QJsonObject> payload,
                                         QString token);

Q_SIGNALS:
    void serverURLChanged();
    void statusChanged();

private:
    // The body of a 2xx reply, or why there is none.
    QCoro::Task<ServerResult<QByteArray>> send(QString path, Method method, std::optional<QJsonObject> payload,
                                               QString token);
    void setStatus(const QString &status);
    template<typename T>
    void publish(T &member, const T &value, void (StudioServer::*changed)());

    platform::Platform &m_platform;
    const Options m_options;
    QNetworkAccessManager m_network;

    QString m_serverURL;
    QString m_status;
};

template<typename T>
QCoro::Task<ServerResult<T>> StudioServer::request(QString path, Method method, std::optional<QJsonObject> payload,
                                                   QString token)
{
    const ServerResult<QByteArray> body =
        co_await send(std::move(path), method, std::move(payload), std::move(token));
    if (!body.ok())
        co_return body.error();
    co_return ReplyFields::decode<T>(body.value());
}

template<typename T>
inline void StudioServer::publish(T &member, const T &value, void (StudioServer::*changed)())
{
    if (member == value)
        return;
    member = value;
    Q_EMIT(this->*changed)();
}
