// The fifteen-second exchange a paired machine runs on its own: check in for
// the admin's recording wish, then send what the day logs gained.
#include "server/StudioServer.h"

#include "recording/Tracker.h"
#include "server/UploadQueue.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSettings>

using namespace Qt::StringLiterals;

namespace {

// 20 batches of 100 lines: a long offline backlog drains over several runs.
constexpr int batchesPerRun = 20;

} // namespace

void StudioServer::startExchange(Tracker &tracker)
{
    // Runs on by itself; the recorder's tick goes on meanwhile.
    exchange(tracker);
}

QCoro::Task<> StudioServer::exchange(Tracker &tracker)
{
    // Read now: the recorder may be gone once the check-in returns.
    const QString root = tracker.root();
    if (m_staffPaired)
        co_await pollStaffControl(tracker);
    if (m_adminDevicePaired)
        co_await heartbeatAdminDevice();
    co_await syncLocalLogs(root);
}

QCoro::Task<> StudioServer::pollStaffControl(Tracker &tracker)
{
    // The recorder may be gone by the time the server answers.
    const QPointer<Tracker> alive(&tracker);
    const std::optional<QString> token = m_staffPaired ? readDeviceToken(DeviceItem::Staff) : std::nullopt;
    if (!token)
        co_return;
    const ServerResult<DeviceControlResponse> control =
        co_await request<DeviceControlResponse>(u"/api/device/control"_s, Method::Get, std::nullopt, *token);
    if (!control.ok()) {
        // Offline, the machine keeps the last state the server asked for.
        setStatus(u"Staff control waiting for server: "_s + control.error().message);
        co_return;
    }
    if (alive)
        alive->applyStaffRecording(control.value().recording);
}

QCoro::Task<> StudioServer::heartbeatAdminDevice()
{
    const std::optional<QString> token = m_adminDevicePaired ? readDeviceToken(DeviceItem::Admin) : std::nullopt;
    if (!token)
        co_return;
    // Only tells the server the admin's machine is there: it is never paused remotely.
    const ServerResult<DeviceControlResponse> control =
        co_await request<DeviceControlResponse>(u"/api/device/control"_s, Method::Get, std::nullopt, *token);
    if (!control.ok())
        setStatus(u"Admin Mac connection waiting: "_s + control.error().message);
}

QCoro::Task<> StudioServer::syncLocalLogs(QString root)
{
    // One run at a time, so no two runs ever write the same offset.
    if ((!m_staffPaired && !m_adminDevicePaired) || m_uploading)
        co_return;
    // A machine paired as staff uploads as staff, also when it is the admin's.
    const bool asStaff = m_staffPaired;
    const std::optional<QString> token = readDeviceToken(asStaff ? DeviceItem::Staff : DeviceItem::Admin);
    if (!token) {
        // A secure store that is locked for now; the queue waits for it.
        setStatus(u"Offline queue waiting: this Mac's pairing token cannot be read."_s);
        co_return;
    }
    m_uploading = true;
    const auto done = qScopeGuard([this] { m_uploading = false; });

    ServerResult<UploadQueue> queue =
        UploadQueue::open(m_platform.settings, root, asStaff ? u"studioSyncOffset."_s : u"studioAdminSyncOffset."_s);
    if (!queue.ok()) {
        setStatus(u"Offline queue waiting: "_s + queue.error().message);
        co_return;
    }
    for (int batch = 0; batch < batchesPerRun; ++batch) {
        const ServerResult<std::optional<UploadBatch>> next = queue.value().next();
        if (!next.ok()) {
            setStatus(u"Offline queue waiting: "_s + next.error().message);
            co_return;
        }
        if (!next.value())
            co_return;
        const UploadBatch &lines = *next.value();
        if (!lines.events.isEmpty()) {
            const QJsonObject events{{u"events"_s, lines.events}};
            const ServerResult<SyncResponse> sent =
                co_await request<SyncResponse>(u"/api/events"_s, Method::Post, events, *token);
            if (!sent.ok()) {
                // The offset stays: the same lines go again, with the same ids.
                setStatus(u"Offline queue waiting: "_s + sent.error().message);
                co_return;
            }
        }
        queue.value().markHandled(lines);
        setStatus(u"Synced "_s + lines.fileName + u" · "_s + QString::number(lines.events.size()) + u" events"_s);
    }
}
