#pragma once

#include "access/AccessResult.h"

#include <QByteArray>

namespace PasswordKDF {

// Every credential the program creates uses this many PBKDF2 rounds; a stored
// credential carries its own count, so older counts keep verifying.
inline constexpr quint32 defaultRounds = 210000;
inline constexpr qsizetype digestLength = 32;

// PBKDF2-HMAC-SHA256 (RFC 8018) of the password's exact UTF-8 bytes, 32 bytes
// long. Any conforming implementation gives the same bytes, so credentials
// verify everywhere. Fails with domain "PasswordKDF" and the status as code.
AccessResult<QByteArray> derive(const QString &password, const QByteArray &salt, quint32 rounds = defaultRounds);

// Equality in time that does not depend on where the first difference lies.
bool matches(const QByteArray &a, const QByteArray &b);

} // namespace PasswordKDF
