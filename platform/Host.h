#pragma once

#include <QString>

namespace platform {

// The computer itself.
class Host
{
public:
    virtual ~Host() = default;
    // The name the owner gave the computer, for people to read; empty when
    // the system has none.
    virtual QString computerName() const = 0;
};

} // namespace platform
