#include "platform/linux/X11InputClock.h"

#include "platform/linux/X11Reply.h"

#include <xcb/screensaver.h>
#include <xcb/xinput.h>

#include <limits>

namespace platform::linux_desktop {

namespace {

constexpr double unknown = std::numeric_limits<double>::infinity();

// Valuators 0 and 1 are the pointer's x and y. A scroll wheel or a touchpad
// scroll moves only its own valuators: that is not the pointer moving.
bool movesPointer(const xcb_ge_generic_event_t *event)
{
    const auto *raw = reinterpret_cast<const xcb_input_raw_motion_event_t *>(event);
    return raw->valuators_len > 0 && (xcb_input_raw_button_press_valuator_mask(raw)[0] & 0b11) != 0;
}

} // namespace

X11InputClock::X11InputClock(QByteArray display) : m_display(std::move(display))
{
    listen();
}

X11InputClock::~X11InputClock() = default;

void X11InputClock::listen()
{
    m_notifier.reset();
    m_x = std::make_unique<X11Connection>(m_display);
    xcb_connection_t *c = m_x->get();
    if (!c)
        return;
    const xcb_query_extension_reply_t *saver = xcb_get_extension_data(c, &xcb_screensaver_id);
    m_screenSaver = saver && saver->present;
    const xcb_query_extension_reply_t *xinput = xcb_get_extension_data(c, &xcb_input_id);
    if (!xinput || !xinput->present)
        return;
    // Raw events need the client to announce XInput 2.0 or later.
    const auto version = takeReply(xcb_input_xi_query_version_reply, c, xcb_input_xi_query_version(c, 2, 2));
    if (!version || version->major_version < 2)
        return;
    struct
    {
        xcb_input_event_mask_t head;
        xcb_input_xi_event_mask_t mask;
    } selection{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    xcb_generic_error_t *error =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, m_x->root(), 1, &selection.head));
    if (error) {
        std::free(error);
        return;
    }
    m_xinputOpcode = xinput->major_opcode;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { readEvents(); });
}

void X11InputClock::readEvents() const
{
    xcb_connection_t *c = m_x->get();
    if (!c) {
        // A closed socket stays readable; without this the loop would spin.
        if (m_notifier)
            m_notifier->setEnabled(false);
        return;
    }
    while (xcb_generic_event_t *event = xcb_poll_for_event(c)) {
        const X11Ptr<xcb_generic_event_t> owned(event);
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            continue;
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event);
        if (generic->extension == m_xinputOpcode && generic->event_type == XCB_INPUT_RAW_MOTION && movesPointer(generic))
            m_sincePointer.start();
    }
    if (!m_x->get() && m_notifier)
        m_notifier->setEnabled(false);
}

double X11InputClock::secondsSinceAnyInput() const
{
    xcb_connection_t *c = m_x->get();
    if (!c || !m_screenSaver)
        return unknown;
    const auto info =
        takeReply(xcb_screensaver_query_info_reply, c, xcb_screensaver_query_info(c, m_x->root()));
    // Waiting for the reply may have read events off the socket, where the
    // notifier no longer sees them.
    readEvents();
    return info ? double(info->ms_since_user_input) / 1000.0 : unknown;
}

double X11InputClock::secondsSincePointer() const
{
    readEvents();
    if (!listenAllowed() || !m_sincePointer.isValid())
        return unknown;
    return double(m_sincePointer.elapsed()) / 1000.0;
}

bool X11InputClock::listenAllowed() const
{
    return m_notifier && m_x->get();
}

void X11InputClock::requestListen()
{
    if (!listenAllowed())
        listen();
}

} // namespace platform::linux_desktop
