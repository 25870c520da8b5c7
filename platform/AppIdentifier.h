#pragma once

#include <QString>

namespace platform {

// The program's reverse-DNS identifier: names its secret-store services, its
// watchdog and its login entry.
inline QString appIdentifier()
{
    return QStringLiteral("studio.corvane.recorder");
}

} // namespace platform
