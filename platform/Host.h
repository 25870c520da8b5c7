#pragma once

#include <QString>

namespace platform {

// The computer the program runs on, as the user knows it.
class Host
{
public:
    virtual ~Host() = default;
    // The name the owner gave the computer, else its network host name.
    virtual QString computerName() const = 0;
};

} // namespace platform
