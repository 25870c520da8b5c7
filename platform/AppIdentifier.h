#pragma once

// The program's reverse-DNS identifier: its desktop entry, secret-store items
// and watchdog unit are named after it, and it tells its own windows apart.
inline constexpr char16_t AppIdentifier[] = u"studio.corvane.recorder";
