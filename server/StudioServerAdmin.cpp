// The admin's online session: sign-in, the staff and device lists, new staff
// accounts, a machine's recording switch, and a machine's activity today.
#include "server/StudioServer.h"

#include "platform/Clock.h"
#include "recording/IsoTime.h"

#include <QSettings>

using namespace Qt::StringLiterals;

QCoro::Task<> StudioServer::connectAdmin(QString email, QString password)
{
    const QJsonObject credentials{{u"email"_s, email}, {u"password"_s, password}};
    const ServerResult<LoginResponse> login =
        co_await request<LoginResponse>(u"/api/auth/login"_s, Method::Post, credentials, {});
    std::optional<ServerError> failure;
    if (!login.ok()) {
        failure = login.error();
    } else if (login.value().role != u"admin"_s) {
        failure = ServerError{u"This is a staff account, not an admin account."_s};
    } else {
        m_adminToken = login.value().token;
        publish(m_adminConnected, true, &StudioServer::adminConnectedChanged);
        m_platform.settings.setValue(u"studioServerURL"_s, m_serverURL);
        m_platform.settings.setValue(u"studioServerAdminEmail"_s, email.trimmed().toLower());
        setStatus(u"Connected to "_s + m_serverURL);
        // On every sign-in, so the admin's machine always holds a fresh token.
        failure = co_await pairAdminDevice();
    }
    if (failure) {
        publish(m_adminConnected, false, &StudioServer::adminConnectedChanged);
        setStatus(failure->message);
        co_return;
    }
    co_await refresh();
}

QCoro::Task<> StudioServer::refresh()
{
    if (!m_adminConnected)
        co_return;
    const ServerResult<StaffResponse> staff =
        co_await request<StaffResponse>(u"/api/staff"_s, Method::Get, std::nullopt, m_adminToken);
    if (!staff.ok()) {
        setStatus(staff.error().message);
        co_return;
    }
    const ServerResult<DeviceResponse> devices =
        co_await request<DeviceResponse>(u"/api/devices"_s, Method::Get, std::nullopt, m_adminToken);
    if (!devices.ok()) {
        setStatus(devices.error().message);
        co_return;
    }
    publish(m_staff, staff.value().staff, &StudioServer::staffChanged);
    publish(m_devices, devices.value().devices, &StudioServer::devicesChanged);
    const qsizetype count = m_devices.size();
    setStatus(u"Connected · "_s + QString::number(count) + (count == 1 ? u" paired Mac"_s : u" paired Macs"_s));
    if (m_selectedDeviceID)
        co_await loadActivity(*m_selectedDeviceID);
}

QCoro::Task<bool> StudioServer::createStaff(QString name, QString pcName, QString email, QString password)
{
    if (!m_adminConnected) {
        setStatus(u"Connect the server first."_s);
        co_return false;
    }
    const QJsonObject account{{u"name"_s, name}, {u"pc_name"_s, pcName}, {u"email"_s, email}, {u"password"_s, password}};
    const ServerResult<CreatedStaff> created =
        co_await request<CreatedStaff>(u"/api/staff"_s, Method::Post, account, m_adminToken);
    if (!created.ok()) {
        setStatus(created.error().message);
        co_return false;
    }
    setStatus(u"Staff account created. Install the app on the assigned Mac and sign in there."_s);
    co_await refresh();
    co_return true;
}

QCoro::Task<> StudioServer::setRecording(qint64 deviceID, bool enabled)
{
    if (!m_adminConnected) {
        setStatus(u"Connect the server first."_s);
        co_return;
    }
    const QJsonObject wish{{u"recording"_s, enabled}};
    const ServerResult<DeviceControlResponse> control = co_await request<DeviceControlResponse>(
        u"/api/devices/"_s + QString::number(deviceID) + u"/recording"_s, Method::Post, wish, m_adminToken);
    if (!control.ok()) {
        setStatus(control.error().message);
        co_return;
    }
    co_await refresh();
    // After the reload, so this is what stays on screen.
    setStatus(enabled ? u"Recording requested. Waiting for the staff Mac to check in."_s
                      : u"Pause requested. Waiting for the staff Mac to check in."_s);
}

QCoro::Task<> StudioServer::loadActivity(qint64 deviceID)
{
    if (!m_adminConnected)
        co_return;
    publish(m_selectedDeviceID, std::optional(deviceID), &StudioServer::selectedDeviceIDChanged);
    // The server files events by the UTC day of their time stamps.
    const QString day = IsoTime::format(m_platform.clock.now()).left(10);
    const ServerResult<ActivityResponse> activity = co_await request<ActivityResponse>(
        u"/api/activity?device_id="_s + QString::number(deviceID) + u"&day="_s + day, Method::Get, std::nullopt,
        m_adminToken);
    if (!activity.ok()) {
        setStatus(activity.error().message);
        co_return;
    }
    // A reply for a machine no longer selected would show its day under another's name.
    if (m_selectedDeviceID == deviceID)
        publish(m_events, activity.value().events, &StudioServer::eventsChanged);
}
