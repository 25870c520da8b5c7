#pragma once

#include <QLatin1StringView>

namespace platform {

// The application's reverse-DNS identifier. Names that must stay stable across
// releases are formed from it: secret-store services, the watchdog's label and
// its unit file names.
inline constexpr QLatin1StringView AppIdentifier("studio.corvane.recorder");

} // namespace platform
