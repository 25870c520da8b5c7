#pragma once

#include "server/ServerResult.h"

#include <QUrl>

// The studio server's address as the user types it, and the routes on it.
namespace ServerAddress {

// Used until the user types another.
inline const QString defaultAddress = QStringLiteral("https://studio.corvane.example");

// The typed address, trimmed, as the base of every request; refused with one
// message unless it is an https address with a host and nothing that could
// carry credentials or change the routes (user name, password, query,
// fragment). Port and path are the user's business.
ServerResult<QUrl> normalized(const QString &typed);

// The route ("/api/devices", possibly with a query) on the base's scheme,
// host and port; a route path replaces the base's path.
ServerResult<QUrl> route(const QUrl &base, const QString &path);

} // namespace ServerAddress
