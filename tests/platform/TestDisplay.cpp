#include "tests/platform/TestDisplay.h"

#include <QDeadlineTimer>
#include <QTest>

#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

QString TestDisplay::missing()
{
    if (const QString desktop = qEnvironmentVariable("QUILLMERE_DESKTOP_MISSING"); !desktop.isEmpty())
        return desktop;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return u"no display: run through tests/support/with-desktop.sh"_s;
    return {};
}

TestDisplay::TestDisplay(const QByteArray &display)
{
    m_connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

TestDisplay::~TestDisplay()
{
    xcb_disconnect(m_connection);
}

xcb_window_t TestDisplay::createWindow()
{
    const xcb_window_t window = xcb_generate_id(m_connection);
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, 10, 10, 200, 100, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(m_connection, window);
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    return window;
}

void TestDisplay::setProperty(xcb_window_t window, const char *name, const char *type, int format,
                              QByteArrayView bytes)
{
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, atom(name), atom(type), uint8_t(format),
                        uint32_t(bytes.size() / (format / 8)), bytes.data());
    // A round trip, so the property is there before the test goes on.
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

void TestDisplay::setText(xcb_window_t window, const char *name, const QString &text)
{
    setProperty(window, name, "UTF8_STRING", 8, text.toUtf8());
}

void TestDisplay::setCardinal(xcb_window_t window, const char *name, quint32 value)
{
    setProperty(window, name, "CARDINAL", 32, QByteArrayView(reinterpret_cast<const char *>(&value), 4));
}

bool TestDisplay::activate(xcb_window_t window)
{
    // The window manager takes a new window over in its own time; it acts on
    // requests for it once it has set the window's WM_STATE.
    const QDeadlineTimer managed(5000);
    while (!managed.hasExpired() && !hasProperty(window, "WM_STATE"))
        QTest::qWait(10);

    // Source indication 2: a pager, which window managers obey without
    // focus-stealing checks.
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom("_NET_ACTIVE_WINDOW");
    message.data.data32[0] = 2;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(m_connection);
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        if (activeWindow() == window)
            return true;
        QTest::qWait(20);
    }
    return false;
}

void TestDisplay::destroy(xcb_window_t window)
{
    xcb_destroy_window(m_connection, window);
    free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
}

xcb_atom_t TestDisplay::atom(const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

QByteArray TestDisplay::property(xcb_window_t window, const char *name)
{
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 16),
        nullptr);
    QByteArray value;
    if (reply && reply->type != XCB_ATOM_NONE)
        value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                           xcb_get_property_value_length(reply));
    free(reply);
    return value;
}

bool TestDisplay::hasProperty(xcb_window_t window, const char *name)
{
    return !property(window, name).isEmpty();
}

xcb_window_t TestDisplay::activeWindow()
{
    const QByteArray value = property(m_root, "_NET_ACTIVE_WINDOW");
    xcb_window_t window = XCB_WINDOW_NONE;
    if (value.size() == 4)
        std::memcpy(&window, value.constData(), 4);
    return window;
}
