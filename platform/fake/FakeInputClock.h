#pragma once

#include "platform/InputClock.h"

#include <limits>

namespace platform::fake {

class FakeInputClock final : public InputClock
{
public:
    double anyInputAge = 0;
    double pointerAge = std::numeric_limits<double>::infinity();
    bool allowed = false;
    bool grantOnRequest = false;
    int requests = 0;

    double secondsSinceAnyInput() const override { return anyInputAge; }
    double secondsSincePointer() const override { return pointerAge; }
    bool listenAllowed() const override { return allowed; }
    void requestListen() override
    {
        ++requests;
        allowed = allowed || grantOnRequest;
    }
};

} // namespace platform::fake
