#pragma once

#include "platform/linux/X11Property.h"

#include <QElapsedTimer>

namespace platform::linux_desktop {

// The window the window manager reports as active, and the process behind it.
class X11ActiveWindow final
{
public:
    explicit X11ActiveWindow(X11Connection &x) : m_x(x) {}

    // XCB_WINDOW_NONE when no window is active. Window managers clear the
    // property for a moment on every focus change (openbox does); the window
    // before stays in front meanwhile, so a sample between the two steps does
    // not read "no application".
    xcb_window_t current();
    // The process owning window: its _NET_WM_PID when the window gives one
    // (netWmPid is that property's answer), else what the server knows of the
    // client that created it; 0 when neither tells.
    qint64 pid(xcb_window_t window, const std::optional<X11Property> &netWmPid) const;

private:
    X11Connection &m_x;
    xcb_window_t m_last = XCB_WINDOW_NONE;
    QElapsedTimer m_sinceLastSeen;
};

} // namespace platform::linux_desktop
