#pragma once

#include "server/ReplyFields.h"

#include <QDateTime>
#include <QString>

#include <optional>

// One machine registered with the studio server: a staff machine or the
// admin's own.
struct RemoteDevice
{
    qint64 id = 0;
    QString deviceUuid;
    QString name;
    std::optional<QString> lastSeenAt; // "yyyy-MM-dd HH:mm:ss" in UTC
    qint64 enabled = 0;
    qint64 desiredRecording = 0; // what the admin last asked the machine to do
    std::optional<qint64> staffId;
    QString staffName;

    bool operator==(const RemoteDevice &) const = default;

    // Seen by the server less than 90 seconds before `now` (a time ahead of
    // `now` counts as seen). A last-seen time in any other form reads as
    // offline rather than failing the device list.
    bool isOnline(const QDateTime &now) const;

    static RemoteDevice read(ReplyFields &f)
    {
        return {f.integer(QStringLiteral("id")),
                f.text(QStringLiteral("deviceUuid")),
                f.text(QStringLiteral("name")),
                f.optionalText(QStringLiteral("lastSeenAt")),
                f.integer(QStringLiteral("enabled")),
                f.integer(QStringLiteral("desiredRecording")),
                f.optionalInteger(QStringLiteral("staffId")),
                f.text(QStringLiteral("staffName"))};
    }
};
