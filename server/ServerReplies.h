#pragma once

#include "server/RemoteDevice.h"
#include "server/RemoteEvent.h"
#include "server/RemoteStaff.h"

// The envelopes the server answers its routes with. Every field is required.

struct LoginResponse
{
    QString token;
    QString role; // "admin" or "staff"
    static LoginResponse read(ReplyFields &f) { return {f.text(QStringLiteral("token")), f.text(QStringLiteral("role"))}; }
};

struct StaffResponse
{
    QList<RemoteStaff> staff;
    static StaffResponse read(ReplyFields &f) { return {f.list<RemoteStaff>(QStringLiteral("staff"))}; }
};

struct DeviceResponse
{
    QList<RemoteDevice> devices;
    static DeviceResponse read(ReplyFields &f) { return {f.list<RemoteDevice>(QStringLiteral("devices"))}; }
};

struct ActivityResponse
{
    QList<RemoteEvent> events;
    static ActivityResponse read(ReplyFields &f) { return {f.list<RemoteEvent>(QStringLiteral("events"))}; }
};

struct CreatedStaff
{
    qint64 id = 0;
    static CreatedStaff read(ReplyFields &f) { return {f.integer(QStringLiteral("id"))}; }
};

struct PairResponse
{
    QString deviceToken;
    static PairResponse read(ReplyFields &f) { return {f.text(QStringLiteral("deviceToken"))}; }
};

struct DeviceControlResponse
{
    bool recording = false;
    static DeviceControlResponse read(ReplyFields &f) { return {f.boolean(QStringLiteral("recording"))}; }
};

// Must decode for an upload to count as done; its figures are the server's own.
struct SyncResponse
{
    qint64 accepted = 0;
    qint64 received = 0;
    static SyncResponse read(ReplyFields &f)
    {
        return {f.integer(QStringLiteral("accepted")), f.integer(QStringLiteral("received"))};
    }
};
