#pragma once

#include <QString>

#include <optional>

namespace platform {

// What an application's focused window tells about itself. Each value is
// nullopt when the read failed or did not give text.
struct FocusedWindow
{
    std::optional<QString> title;
    std::optional<QString> document;
};

// Reads the focused window of an application through the desktop's
// accessibility interface; never window contents, typed text or pixels.
class WindowContext
{
public:
    virtual ~WindowContext() = default;
    // Whether the probe can answer at all (the accessibility permission).
    virtual bool trusted() const = 0;
    // Offers the user to grant it; the answer shows at the next check.
    virtual void requestTrust() = 0;
    // nullopt when the application has no focused window or does not answer;
    // each read waits at most timeoutSeconds.
    virtual std::optional<FocusedWindow> focusedWindow(qint64 pid, double timeoutSeconds) = 0;
};

} // namespace platform
