#pragma once

#include "platform/Platform.h"
#include "recording/ServerExchange.h"
#include "server/ReplyFields.h"
#include "server/ServerReplies.h"
#include "server/ServerResult.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslConfiguration>
#include <QUrl>

#include <chrono>
#include <optional>

class Tracker;

// The one client of the studio server: the address, the connection flags and
// lists the screens show, the admin's online sign-in, this machine's pairing,
// and the fifteen-second check-in and log upload the recorder starts.
//
// Everything runs on the main thread. Operations are coroutines that suspend
// only while a request is in flight; every outcome ends up in `status`, the
// one line the screens show.
class StudioServer final : public QObject, public ServerExchange
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StudioServer)

    Q_PROPERTY(QString serverURL READ serverURL WRITE setServerURL NOTIFY serverURLChanged)
    Q_PROPERTY(bool staffPaired READ staffPaired NOTIFY staffPairedChanged)
    Q_PROPERTY(QString staffEmail READ staffEmail NOTIFY staffEmailChanged)
    Q_PROPERTY(bool adminConnected READ adminConnected NOTIFY adminConnectedChanged)
    Q_PROPERTY(bool adminDevicePaired READ adminDevicePaired NOTIFY adminDevicePairedChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QList<RemoteStaff> staff READ staff NOTIFY staffChanged)
    Q_PROPERTY(QList<RemoteDevice> devices READ devices NOTIFY devicesChanged)
    Q_PROPERTY(QList<RemoteEvent> events READ events NOTIFY eventsChanged)
    Q_PROPERTY(std::optional<qint64> selectedDeviceID READ selectedDeviceID NOTIFY selectedDeviceIDChanged)

public:
    struct Options
    {
        // Without a byte from the server for this long, a request fails.
        std::chrono::milliseconds timeout = std::chrono::seconds(20);
        // However it trickles in, a reply not complete after this long fails:
        // a server sending a byte now and then would otherwise hold a request,
        // and with it the upload run, for ever. Far above what the largest
        // reply we accept takes on a slow line.
        std::chrono::milliseconds deadline = std::chrono::minutes(2);
        // The certificate authorities a server is checked against.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    };

    enum class Method { Get, Post };

    // The two device tokens this machine can hold in the secure store.
    enum class DeviceItem { Staff, Admin };

    StudioServer(platform::Platform &platform, Options options, QObject *parent = nullptr);
    // Ends every request still on its way, so each caller's coroutine runs to
    // its end instead of waiting for ever on a reply that can no longer come.
    ~StudioServer() override;

    const QString &serverURL() const { return m_serverURL; }
    bool staffPaired() const override { return m_staffPaired; }
    const QString &staffEmail() const { return m_staffEmail; }
    bool adminConnected() const { return m_adminConnected; }
    bool adminDevicePaired() const override { return m_adminDevicePaired; }
    const QString &status() const { return m_status; }
    const QList<RemoteStaff> &staff() const { return m_staff; }
    const QList<RemoteDevice> &devices() const { return m_devices; }
    const QList<RemoteEvent> &events() const { return m_events; }
    std::optional<qint64> selectedDeviceID() const { return m_selectedDeviceID; }

    void setServerURL(const QString &address);

    // The request layer. `path` is a route beginning with "/" (it may carry a
    // query); `token` is a bearer token or empty. Fails before any traffic
    // when the address is not acceptable.
    //
    // Callers build a payload in a variable of its own before the co_await
    // that sends it: GCC 12 rejects a braced initializer list inside a
    // co_await expression ("array used as initializer").
    ServerResult<QUrl> normalizedURL() const;
    template<typename T>
    QCoro::Task<ServerResult<T>> request(QString path, Method method, std::optional<QJsonObject> payload,
                                         QString token);

    // The admin's online session. Outcomes land in `status`.
    QCoro::Task<> connectAdmin(QString email, QString password);
    QCoro::Task<> refresh();
    QCoro::Task<bool> createStaff(QString name, QString pcName, QString email, QString password);
    QCoro::Task<> setRecording(qint64 deviceID, bool enabled);
    QCoro::Task<> loadActivity(qint64 deviceID);

    // Pairing: a staff machine with its staff login, the admin's machine on
    // every online sign-in.
    std::optional<QString> readDeviceToken(DeviceItem item) const;
    std::optional<ServerError> storeDeviceToken(DeviceItem item, const QString &token);
    QCoro::Task<bool> pairStaff(QString email, QString password, QString pcName);
    QCoro::Task<std::optional<ServerError>> pairAdminDevice();

    // The fifteen-second exchange: check-ins, then one upload run of the day
    // logs in `root`.
    QCoro::Task<> pollStaffControl(Tracker &tracker);
    QCoro::Task<> heartbeatAdminDevice();
    QCoro::Task<> syncLocalLogs(QString root);
    QCoro::Task<> exchange(Tracker &tracker);
    void startExchange(Tracker &tracker) override;

Q_SIGNALS:
    void serverURLChanged();
    void staffPairedChanged();
    void staffEmailChanged();
    void adminConnectedChanged();
    void adminDevicePairedChanged();
    void statusChanged();
    void staffChanged();
    void devicesChanged();
    void eventsChanged();
    void selectedDeviceIDChanged();

private:
    // The body of a 2xx reply, or why there is none.
    QCoro::Task<ServerResult<QByteArray>> send(QString path, Method method, std::optional<QJsonObject> payload,
                                               QString token);
    void setStatus(const QString &status);
    template<typename T>
    void publish(T &member, const T &value, void (StudioServer::*changed)());

    // A staff machine uploads only what it records after pairing: every log
    // present now counts as sent up to its current size.
    void markHistorySent();

    platform::Platform &m_platform;
    const Options m_options;
    QNetworkAccessManager m_network;

    QString m_serverURL;
    bool m_staffPaired = false;
    QString m_staffEmail;
    bool m_adminConnected = false;
    bool m_adminDevicePaired = false;
    QString m_status;
    QList<RemoteStaff> m_staff;
    QList<RemoteDevice> m_devices;
    QList<RemoteEvent> m_events;
    std::optional<qint64> m_selectedDeviceID;
    QString m_adminToken; // in memory only: the admin signs in again in every process
    bool m_uploading = false;
    bool m_closing = false; // no new request leaves once the client is going away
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
