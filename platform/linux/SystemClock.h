#pragma once

#include "platform/Clock.h"

namespace platform::linux_desktop {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace platform::linux_desktop
