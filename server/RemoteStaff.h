#pragma once

#include "server/ReplyFields.h"

#include <QString>

// One staff account on the studio server.
struct RemoteStaff
{
    qint64 id = 0;
    QString name;
    QString pcName;
    QString email;
    qint64 enabled = 0; // 0 or 1, as the server sends it

    bool operator==(const RemoteStaff &) const = default;

    static RemoteStaff read(ReplyFields &f)
    {
        return {f.integer(QStringLiteral("id")), f.text(QStringLiteral("name")), f.text(QStringLiteral("pcName")),
                f.text(QStringLiteral("email")), f.integer(QStringLiteral("enabled"))};
    }
};
