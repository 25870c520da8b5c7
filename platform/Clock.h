#pragma once

#include <QDateTime>

namespace platform {

// The current time as an input: the recorder asks this instead of the system so
// tests can move time by seconds, across midnight and backwards.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace platform
