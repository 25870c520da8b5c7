#pragma once

#include "platform/AppIdentifier.h"
#include "platform/Workspace.h"

namespace platform::fake {

class FakeWorkspace final : public Workspace
{
public:
    std::optional<FrontApp> front;
    QString own = QString(AppIdentifier);
    QString unavailable;

    std::optional<FrontApp> frontmost() const override { return front; }
    QString ownBundleId() const override { return own; }
    QString unavailableReason() const override { return unavailable; }
};

} // namespace platform::fake
