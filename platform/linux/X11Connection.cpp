#include "platform/linux/X11Connection.h"

#include "platform/linux/X11Reply.h"

#include <xcb/res.h>

using namespace Qt::StringLiterals;

namespace platform::linux_desktop {

namespace {

QString missingDisplay()
{
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return u"this Wayland session offers no X display"_s;
    return u"no X display (DISPLAY is not set)"_s;
}

} // namespace

X11Connection::X11Connection(const QByteArray &display)
{
    const QByteArray name = display.isEmpty() ? qgetenv("DISPLAY") : display;
    if (name.isEmpty()) {
        m_failure = missingDisplay();
        return;
    }
    int screenNumber = 0;
    m_connection = xcb_connect(name.constData(), &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        m_failure = u"cannot open X display "_s + QString::fromLocal8Bit(name);
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        m_failure = u"X display "_s + QString::fromLocal8Bit(name) + u" has no such screen"_s;
        return;
    }
    m_root = screens.data->root;
    intern();

    const xcb_query_extension_reply_t *res = xcb_get_extension_data(m_connection, &xcb_res_id);
    if (res && res->present) {
        const auto version =
            takeReply(xcb_res_query_version_reply, m_connection, xcb_res_query_version(m_connection, 1, 2));
        m_clientPids = version && (version->server_major > 1 || version->server_minor >= 2);
    }
}

X11Connection::~X11Connection()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_connection_t *X11Connection::get() const
{
    return failure().isEmpty() ? m_connection : nullptr;
}

QString X11Connection::failure() const
{
    if (!m_failure.isEmpty())
        return m_failure;
    switch (xcb_connection_has_error(m_connection)) {
    case 0: return {};
    case XCB_CONN_ERROR: return u"the X display closed the connection"_s;
    default: return u"the connection to the X display failed"_s;
    }
}

void X11Connection::intern()
{
    struct Name
    {
        xcb_atom_t &atom;
        QByteArrayView name;
        xcb_intern_atom_cookie_t cookie{};
    };
    Name names[] = {{m_atoms.activeWindow, "_NET_ACTIVE_WINDOW"},   {m_atoms.wmPid, "_NET_WM_PID"},
                    {m_atoms.wmName, "_NET_WM_NAME"},               {m_atoms.utf8String, "UTF8_STRING"},
                    {m_atoms.compoundText, "COMPOUND_TEXT"},        {m_atoms.gtkApplicationId, "_GTK_APPLICATION_ID"},
                    {m_atoms.kdeDesktopFile, "_KDE_NET_WM_DESKTOP_FILE"}};
    // All requests first, then all replies: one round trip instead of seven.
    for (Name &n : names)
        n.cookie = xcb_intern_atom(m_connection, 0, uint16_t(n.name.size()), n.name.data());
    for (Name &n : names) {
        const auto reply = takeReply(xcb_intern_atom_reply, m_connection, n.cookie);
        n.atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
}

} // namespace platform::linux_desktop
