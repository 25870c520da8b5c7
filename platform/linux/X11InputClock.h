#pragma once

#include "platform/InputClock.h"
#include "platform/linux/X11Connection.h"

#include <QElapsedTimer>
#include <QSocketNotifier>

#include <memory>

namespace platform::linux_desktop {

// Input ages on an X11 desktop. Any input: the screen saver extension's idle
// time, which every key, click and motion resets. Pointer: raw motion events
// of the XInput 2 extension, listened to on the root window through a
// connection of its own, read on the main thread's event loop.
class X11InputClock final : public InputClock
{
public:
    explicit X11InputClock(QByteArray display = {});
    ~X11InputClock() override;

    double secondsSinceAnyInput() const override;
    double secondsSincePointer() const override;
    // True while the raw-event listener runs.
    bool listenAllowed() const override;
    // Starts the listener again when it stopped (the display went away and
    // came back); X11 asks the user for nothing.
    void requestListen() override;

private:
    void listen();
    void readEvents() const;

    QByteArray m_display;
    std::unique_ptr<X11Connection> m_x;
    std::unique_ptr<QSocketNotifier> m_notifier;
    quint8 m_xinputOpcode = 0;
    bool m_screenSaver = false;
    // Events also arrive while a reply is awaited; reading them is part of
    // every const query, hence mutable.
    mutable QElapsedTimer m_sincePointer;
};

} // namespace platform::linux_desktop
