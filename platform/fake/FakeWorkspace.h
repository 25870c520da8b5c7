#pragma once

#include "platform/Workspace.h"

namespace platform::fake {

class FakeWorkspace final : public Workspace
{
public:
    std::optional<FrontApp> front;
    QString own = QStringLiteral("studio.corvane.recorder");

    std::optional<FrontApp> frontmost() const override { return front; }
    QString ownBundleId() const override { return own; }
};

} // namespace platform::fake
