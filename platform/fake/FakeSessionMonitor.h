#pragma once

#include "platform/SessionMonitor.h"

namespace platform::fake {

// Tests emit the notices themselves and set the session's lock flag.
class FakeSessionMonitor final : public SessionMonitor
{
public:
    bool locked = false;
    bool sessionLocked() const override { return locked; }
};

} // namespace platform::fake
