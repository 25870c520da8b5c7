#pragma once

#include "platform/InputClock.h"
#include "platform/linux/X11PointerListener.h"

#include <memory>

namespace platform::linux_desktop {

// Input ages on an X11 desktop, through a connection of its own. Any input:
// the screen saver extension's idle time, which every key, click and motion
// resets. Pointer: the raw motion the pointer listener hears.
class X11InputClock final : public InputClock
{
public:
    explicit X11InputClock(QByteArray display = {});
    ~X11InputClock() override;

    double secondsSinceAnyInput() const override;
    double secondsSincePointer() const override;
    // True while the pointer listener runs.
    bool listenAllowed() const override;
    // Starts listening again when it stopped (the display went away and came
    // back); X11 asks the user for nothing.
    void requestListen() override;

private:
    void connect();

    QByteArray m_display;
    std::unique_ptr<X11Connection> m_x;
    std::unique_ptr<X11PointerListener> m_pointer;
    bool m_screenSaver = false;
};

} // namespace platform::linux_desktop
