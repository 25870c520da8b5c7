#include "platform/linux/X11InputClock.h"

#include "platform/linux/X11Reply.h"

#include <xcb/screensaver.h>

#include <limits>

namespace platform::linux_desktop {

X11InputClock::X11InputClock(QByteArray display) : m_display(std::move(display))
{
    connect();
}

X11InputClock::~X11InputClock() = default;

void X11InputClock::connect()
{
    m_pointer.reset();
    m_x = std::make_unique<X11Connection>(m_display);
    m_pointer = std::make_unique<X11PointerListener>(*m_x);
    xcb_connection_t *c = m_x->get();
    const xcb_query_extension_reply_t *saver = c ? xcb_get_extension_data(c, &xcb_screensaver_id) : nullptr;
    m_screenSaver = saver && saver->present;
}

double X11InputClock::secondsSinceAnyInput() const
{
    xcb_connection_t *c = m_x->get();
    if (!c || !m_screenSaver)
        return std::numeric_limits<double>::infinity();
    const auto info = takeReply(xcb_screensaver_query_info_reply, c, xcb_screensaver_query_info(c, m_x->root()));
    // Waiting for the reply may have read events off the socket, where the
    // listener's notifier no longer sees them.
    m_pointer->read();
    return info ? double(info->ms_since_user_input) / 1000.0 : std::numeric_limits<double>::infinity();
}

double X11InputClock::secondsSincePointer() const
{
    return m_pointer->secondsSinceMotion();
}

bool X11InputClock::listenAllowed() const
{
    return m_pointer->running();
}

void X11InputClock::requestListen()
{
    if (!listenAllowed())
        connect();
}

} // namespace platform::linux_desktop
