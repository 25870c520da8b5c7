#pragma once

#include "platform/WindowContext.h"

#include <QHash>

namespace platform::fake {

class FakeWindowContext final : public WindowContext
{
public:
    bool isTrusted = false;
    bool grantOnRequest = false;
    int requests = 0;
    QHash<qint64, FocusedWindow> windows; // by pid; a missing pid has no focused window
    double lastTimeout = 0;

    bool trusted() const override { return isTrusted; }
    void requestTrust() override
    {
        ++requests;
        isTrusted = isTrusted || grantOnRequest;
    }
    std::optional<FocusedWindow> focusedWindow(qint64 pid, double timeoutSeconds) override
    {
        lastTimeout = timeoutSeconds;
        if (auto it = windows.constFind(pid); it != windows.constEnd())
            return *it;
        return std::nullopt;
    }
};

} // namespace platform::fake
