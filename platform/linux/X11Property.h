#pragma once

#include "platform/linux/X11Connection.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::linux_desktop {

// A window property as the server holds it, read up to a cap: clients may
// store anything of any size under any name.
struct X11Property
{
    xcb_atom_t type = XCB_ATOM_NONE;
    quint8 format = 0; // 8, 16 or 32 bits per item
    QByteArray value;
    bool cut = false; // the property was longer than the cap
};

// Sends the request for up to maxBytes of a property of any type; the answer
// is fetched with takeProperty, so several requests share one round trip.
xcb_get_property_cookie_t askProperty(xcb_connection_t *c, xcb_window_t window, xcb_atom_t property,
                                      quint32 maxBytes);
// nullopt when the window or the property does not exist (or the server is gone).
std::optional<X11Property> takeProperty(xcb_connection_t *c, xcb_get_property_cookie_t cookie);

// The single 32-bit item of a property of the given type (a CARDINAL, a WINDOW).
std::optional<quint32> propertyNumber(const std::optional<X11Property> &property, xcb_atom_t type);
// Text decoded by the type it was stored as: UTF8_STRING, STRING (Latin-1)
// or COMPOUND_TEXT; nullopt for anything else.
std::optional<QString> propertyText(const std::optional<X11Property> &property, const X11Atoms &atoms);
// WM_CLASS: the instance and the class, stored as "instance\0Class\0".
std::pair<QString, QString> propertyClass(const std::optional<X11Property> &property);

} // namespace platform::linux_desktop
