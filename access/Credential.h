#pragma once

#include "access/AccessResult.h"

#include <QByteArray>
#include <QString>

// What is kept of the admin password: the normalised e-mail, a random salt,
// the PBKDF2 digest of the password under that salt, and the round count used.
struct Credential
{
    QString email;
    QByteArray salt;
    QByteArray digest;
    quint32 rounds = 0;

    bool operator==(const Credential &) const = default;

    // Compact JSON with exactly the keys "email", "salt", "digest" and "rounds";
    // salt and digest in standard base64 with "=" fill.
    QByteArray toJson() const;

    // Every key is required with its own type; there are no defaults, so a
    // damaged item is refused rather than half-read.
    static AccessResult<Credential> fromJson(const QByteArray &json);
};
