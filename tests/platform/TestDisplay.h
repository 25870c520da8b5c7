#pragma once

#include <QByteArray>
#include <QString>

#include <xcb/xcb.h>

// The test's own client of the display: it makes windows carrying whatever
// properties a case needs, activates them the way a pager does (or, on a
// display without a window manager, plays the manager's part), and destroys them.
class TestDisplay final
{
    Q_DISABLE_COPY_MOVE(TestDisplay)

public:
    // Why windows cannot be made here; empty when they can.
    static QString missing();

    // display as in $DISPLAY; empty means $DISPLAY itself.
    explicit TestDisplay(const QByteArray &display = {});
    ~TestDisplay();

    xcb_window_t root() const { return m_root; }
    xcb_window_t createWindow();
    // Stores raw bytes under a property; format is 8 or 32 bits per item.
    void setProperty(xcb_window_t window, const char *name, const char *type, int format, QByteArrayView bytes);
    void setText(xcb_window_t window, const char *name, const QString &text); // as UTF8_STRING
    void setCardinal(xcb_window_t window, const char *name, quint32 value);
    // Asks the window manager to activate the window; true once it reports
    // the window as active.
    bool activate(xcb_window_t window);
    void destroy(xcb_window_t window);

private:
    xcb_atom_t atom(const char *name);
    QByteArray property(xcb_window_t window, const char *name);
    bool hasProperty(xcb_window_t window, const char *name);
    xcb_window_t activeWindow();

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
};
