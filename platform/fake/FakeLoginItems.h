#pragma once

#include "platform/LoginItems.h"

namespace platform::fake {

class FakeLoginItems final : public LoginItems
{
public:
    Status current = Status::NotRegistered;
    std::optional<QString> failure; // the next register or unregister fails with it

    Status status() const override { return current; }
    std::optional<QString> registerApp() override
    {
        if (failure)
            return failure;
        current = Status::Enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterApp() override
    {
        if (failure)
            return failure;
        current = Status::NotRegistered;
        return std::nullopt;
    }
};

} // namespace platform::fake
