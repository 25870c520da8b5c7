#pragma once

#include "server/ReplyFields.h"

#include <QString>

// One activity event as the server reports it for a machine's day.
struct RemoteEvent
{
    QString eventId; // identifies the row
    QString observedAt; // shown as sent
    double seconds = 0;
    QString app;
    QString windowTitle;
    QString documentValue;
    QString projectLabel;
    QString state;

    bool operator==(const RemoteEvent &) const = default;

    static RemoteEvent read(ReplyFields &f)
    {
        return {f.text(QStringLiteral("eventId")),     f.text(QStringLiteral("observedAt")),
                f.number(QStringLiteral("seconds")),   f.text(QStringLiteral("app")),
                f.text(QStringLiteral("windowTitle")), f.text(QStringLiteral("documentValue")),
                f.text(QStringLiteral("projectLabel")), f.text(QStringLiteral("state"))};
    }
};
