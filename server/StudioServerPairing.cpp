// Pairing: the device tokens in the secure store, a staff machine pairing with
// its staff login, and the admin's machine registering itself.
#include "server/StudioServer.h"

#include "platform/AppIdentifier.h"
#include "platform/Host.h"
#include "platform/Paths.h"
#include "platform/SecureStore.h"
#include "recording/StoredSettings.h"

#include <QDir>
#include <QSettings>
#include <QStringDecoder>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace {

platform::SecureStore::Query queryFor(StudioServer::DeviceItem item)
{
    return item == StudioServer::DeviceItem::Staff
        ? platform::SecureStore::Query{platform::AppIdentifier + u".staff-device"_s, u"paired-device"_s}
        : platform::SecureStore::Query{platform::AppIdentifier + u".admin-device"_s, u"primary-admin-device"_s};
}

// The identifier kept under `key`, or a new random one (upper-case hex, as
// the server has always seen them); it is stored only once pairing worked.
QString deviceIdentifier(const QSettings &settings, const QString &key)
{
    const QString stored = StoredSettings::text(settings, key);
    return stored.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() : stored;
}

} // namespace

std::optional<QString> StudioServer::readDeviceToken(DeviceItem item) const
{
    const platform::SecureStore::Copied copied = m_platform.secureStore.copy(queryFor(item));
    if (copied.status != platform::SecureStore::success)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString token = utf8(copied.data);
    if (utf8.hasError())
        return std::nullopt;
    return token;
}

std::optional<ServerError> StudioServer::storeDeviceToken(DeviceItem item, const QString &token)
{
    const platform::SecureStore::Query query = queryFor(item);
    m_platform.secureStore.remove(query);
    const platform::SecureStore::Status status = m_platform.secureStore.add(query, token.toUtf8());
    if (status == platform::SecureStore::success)
        return std::nullopt;
    // The token this machine held went with the failed replace: without one
    // it is not paired, and saying so brings back the pairing screen instead
    // of uploads that stop without a word.
    if (!readDeviceToken(item)) {
        if (item == DeviceItem::Staff)
            publish(m_staffPaired, false, &StudioServer::staffPairedChanged);
        else
            publish(m_adminDevicePaired, false, &StudioServer::adminDevicePairedChanged);
    }
    const QString number = QString::number(status);
    return ServerError{item == DeviceItem::Staff ? u"Could not save this Mac's pairing token ("_s + number + u")."_s
                                                 : u"Could not save this admin Mac's pairing token ("_s + number
                                                       + u")."_s};
}

QCoro::Task<bool> StudioServer::pairStaff(QString email, QString password, QString pcName)
{
    const QJsonObject credentials{{u"email"_s, email}, {u"password"_s, password}};
    const ServerResult<LoginResponse> login =
        co_await request<LoginResponse>(u"/api/auth/login"_s, Method::Post, credentials, {});
    if (!login.ok()) {
        setStatus(login.error().message);
        co_return false;
    }
    if (login.value().role != u"staff"_s) {
        setStatus(u"Use the staff login ID and password created by the admin."_s);
        co_return false;
    }
    const QString identifier = deviceIdentifier(m_platform.settings, u"studioDeviceUUID"_s);
    // The login token pairs this machine and is forgotten.
    const QJsonObject device{{u"name"_s, pcName}, {u"device_uuid"_s, identifier}};
    const ServerResult<PairResponse> pair =
        co_await request<PairResponse>(u"/api/devices/pair"_s, Method::Post, device, login.value().token);
    if (!pair.ok()) {
        setStatus(pair.error().message);
        co_return false;
    }
    if (const std::optional<ServerError> failure = storeDeviceToken(DeviceItem::Staff, pair.value().deviceToken)) {
        setStatus(failure->message);
        co_return false;
    }

    markHistorySent();
    QSettings &settings = m_platform.settings;
    settings.setValue(u"studioDeviceUUID"_s, identifier);
    settings.setValue(u"studioServerURL"_s, m_serverURL);
    settings.setValue(u"studioStaffEmail"_s, email.toLower());
    publish(m_staffEmail, email.toLower(), &StudioServer::staffEmailChanged);
    publish(m_staffPaired, true, &StudioServer::staffPairedChanged);
    setStatus(u"This Mac is paired. Activity will sync when online."_s);
    co_return true;
}

void StudioServer::markHistorySent()
{
    const QFileInfoList logs = QDir(m_platform.paths.logFolder()).entryInfoList({u"*.jsonl"_s}, QDir::Files | QDir::CaseSensitive);
    for (const QFileInfo &log : logs)
        m_platform.settings.setValue(u"studioSyncOffset."_s + log.fileName(), log.size());
}

QCoro::Task<std::optional<ServerError>> StudioServer::pairAdminDevice()
{
    const QString identifier = deviceIdentifier(m_platform.settings, u"studioAdminDeviceUUID"_s);
    const QString computer = m_platform.host.computerName();
    const QString name = computer.isEmpty() ? u"Primary Admin Mac"_s : computer;
    const QJsonObject device{{u"name"_s, name}, {u"device_uuid"_s, identifier}};
    const ServerResult<PairResponse> pair =
        co_await request<PairResponse>(u"/api/admin/device/pair"_s, Method::Post, device, m_adminToken);
    if (!pair.ok())
        co_return pair.error();
    if (std::optional<ServerError> failure = storeDeviceToken(DeviceItem::Admin, pair.value().deviceToken))
        co_return failure;
    m_platform.settings.setValue(u"studioAdminDeviceUUID"_s, identifier);
    publish(m_adminDevicePaired, true, &StudioServer::adminDevicePairedChanged);
    co_return std::nullopt;
}
