#include "platform/linux/X11ActiveWindow.h"

#include "platform/linux/X11Reply.h"

#include <xcb/res.h>

namespace platform::linux_desktop {

namespace {

// Long enough to bridge a focus change, short enough that a desktop left
// with no active window (the last one closed) reads as such within two samples.
constexpr qint64 focusChangeMs = 1500;

} // namespace

xcb_window_t X11ActiveWindow::current()
{
    xcb_connection_t *c = m_x.get();
    if (!c)
        return XCB_WINDOW_NONE;
    const std::optional<quint32> active = propertyNumber(
        takeProperty(c, askProperty(c, m_x.root(), m_x.atoms().activeWindow, 4)), XCB_ATOM_WINDOW);
    if (active && *active != XCB_WINDOW_NONE) {
        m_last = *active;
        m_sinceLastSeen.start();
    } else if (m_last != XCB_WINDOW_NONE && m_sinceLastSeen.hasExpired(focusChangeMs)) {
        m_last = XCB_WINDOW_NONE;
    }
    return m_last;
}

qint64 X11ActiveWindow::pid(xcb_window_t window, const std::optional<X11Property> &netWmPid) const
{
    if (const std::optional<quint32> pid = propertyNumber(netWmPid, XCB_ATOM_CARDINAL); pid && *pid > 0)
        return *pid;
    xcb_connection_t *c = m_x.get();
    if (!c || !m_x.knowsClientPids())
        return 0;
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const auto reply = takeReply(xcb_res_query_client_ids_reply, c, xcb_res_query_client_ids(c, 1, &spec));
    if (!reply)
        return 0;
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem > 0;
         xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
            && xcb_res_client_id_value_value_length(ids.data) == 1)
            return *xcb_res_client_id_value_value(ids.data);
    }
    return 0;
}

} // namespace platform::linux_desktop
