#pragma once

#include "platform/WindowContext.h"
#include "platform/linux/AtSpiDocument.h"
#include "platform/linux/X11ActiveWindow.h"

namespace platform::linux_desktop {

// The focused window's title from the window itself (_NET_WM_NAME, else
// WM_NAME), and its document where the application reports one over AT-SPI.
class LinuxWindowContext final : public WindowContext
{
public:
    LinuxWindowContext(X11Connection &x, X11ActiveWindow &active, QDBusConnection sessionBus);

    // Titles need no permission on X11: the probe answers while the display does.
    bool trusted() const override;
    void requestTrust() override;
    // nullopt when the active window is not pid's (the front changed since
    // the caller looked) or is gone.
    std::optional<FocusedWindow> focusedWindow(qint64 pid, double timeoutSeconds) override;

private:
    X11Connection &m_x;
    X11ActiveWindow &m_active;
    AtSpiDocument m_documents;
};

} // namespace platform::linux_desktop
