#pragma once

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

namespace platform::linux_desktop {

// The atoms the backend reads, interned once per connection.
struct X11Atoms
{
    xcb_atom_t activeWindow = XCB_ATOM_NONE;     // _NET_ACTIVE_WINDOW
    xcb_atom_t wmPid = XCB_ATOM_NONE;            // _NET_WM_PID
    xcb_atom_t wmName = XCB_ATOM_NONE;           // _NET_WM_NAME
    xcb_atom_t utf8String = XCB_ATOM_NONE;       // UTF8_STRING
    xcb_atom_t compoundText = XCB_ATOM_NONE;     // COMPOUND_TEXT
    xcb_atom_t gtkApplicationId = XCB_ATOM_NONE; // _GTK_APPLICATION_ID
    xcb_atom_t kdeDesktopFile = XCB_ATOM_NONE;   // _KDE_NET_WM_DESKTOP_FILE
};

// A connection of our own to the X server, never Qt's: under some platform
// plugins Qt has none, and our event selections must not disturb its own.
// It may never open (no display) or break at any moment (the server went
// away); callers ask get() before every use and degrade when it is null.
class X11Connection final
{
    Q_DISABLE_COPY_MOVE(X11Connection)

public:
    // display as in $DISPLAY; empty means $DISPLAY itself.
    explicit X11Connection(const QByteArray &display = {});
    ~X11Connection();

    // nullptr when there is no working connection; failure() then says why.
    xcb_connection_t *get() const;
    // Why there is no working connection, in words for the user; empty while there is.
    QString failure() const;

    xcb_window_t root() const { return m_root; }
    const X11Atoms &atoms() const { return m_atoms; }
    // Whether the server can name the process behind a client (X-Resource 1.2).
    bool knowsClientPids() const { return m_clientPids; }

private:
    void intern();

    xcb_connection_t *m_connection = nullptr;
    QString m_failure; // set once when the connection could not be opened
    xcb_window_t m_root = XCB_WINDOW_NONE;
    X11Atoms m_atoms;
    bool m_clientPids = false;
};

} // namespace platform::linux_desktop
