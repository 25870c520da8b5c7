#pragma once

#include "platform/Workspace.h"
#include "platform/linux/AppResolver.h"
#include "platform/linux/X11ActiveWindow.h"

namespace platform::linux_desktop {

// The application in front on an X11 desktop (Xorg, or XWayland for X11
// clients): the window manager's active window, its process and what the
// desktop's application entries say about it.
class X11Workspace final : public Workspace
{
public:
    X11Workspace(X11Connection &x, X11ActiveWindow &active, AppResolver &resolver);

    std::optional<FrontApp> frontmost() const override;
    QString ownBundleId() const override;
    QString unavailableReason() const override;

private:
    X11Connection &m_x;
    X11ActiveWindow &m_active;
    AppResolver &m_resolver;
};

} // namespace platform::linux_desktop
