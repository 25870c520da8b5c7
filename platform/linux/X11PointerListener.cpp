#include "platform/linux/X11PointerListener.h"

#include "platform/linux/X11Reply.h"

#include <xcb/xinput.h>

#include <chrono>
#include <limits>

namespace platform::linux_desktop {

namespace {

// Five wake-ups a second at most while the pointer moves.
constexpr int restMs = 200;
// A difference between the clocks that moves by more than this is a new
// server clock (restarted, or wrapped after 49 days), not delivery delay.
constexpr qint64 clockJumpMs = 10'000;

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Valuators 0 and 1 are the pointer's x and y. A scroll wheel or a touchpad
// scroll moves only its own valuators: that is not the pointer moving.
bool movesPointer(const xcb_input_raw_motion_event_t *raw)
{
    return raw->valuators_len > 0 && (xcb_input_raw_button_press_valuator_mask(raw)[0] & 0b11) != 0;
}

} // namespace

X11PointerListener::X11PointerListener(X11Connection &x) : m_x(x)
{
    xcb_connection_t *c = m_x.get();
    if (!c)
        return;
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
    if (const X11Ptr<xcb_generic_error_t> error{
            xcb_request_check(c, xcb_input_xi_select_events_checked(c, m_x.root(), 1, &selection.head))})
        return;
    m_opcode = xinput->major_opcode;
    m_notifier = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] { read(); });
    m_rest.setSingleShot(true);
    m_rest.setInterval(restMs);
    QObject::connect(&m_rest, &QTimer::timeout, &m_rest, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        read();
    });
}

X11PointerListener::~X11PointerListener() = default;

bool X11PointerListener::running() const
{
    return m_notifier && m_x.get();
}

double X11PointerListener::secondsSinceMotion()
{
    read();
    if (!running() || !m_lastMotionMs)
        return std::numeric_limits<double>::infinity();
    return double(std::max<qint64>(nowMs() - *m_lastMotionMs, 0)) / 1000.0;
}

void X11PointerListener::read()
{
    xcb_connection_t *c = m_x.get();
    if (!c || !m_notifier) {
        // A closed socket stays readable; listening on would spin.
        m_notifier.reset();
        return;
    }
    const qint64 arrival = nowMs();
    bool moved = false;
    while (const X11Ptr<xcb_generic_event_t> event{xcb_poll_for_event(c)}) {
        if ((event->response_type & 0x7f) != XCB_GE_GENERIC)
            continue;
        const auto *generic = reinterpret_cast<const xcb_ge_generic_event_t *>(event.get());
        if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_MOTION)
            continue;
        const auto *raw = reinterpret_cast<const xcb_input_raw_motion_event_t *>(event.get());
        if (movesPointer(raw)) {
            motionAt(raw->time, arrival);
            moved = true;
        }
    }
    if (!m_x.get()) {
        m_notifier.reset();
    } else if (moved && m_notifier->isEnabled()) {
        m_notifier->setEnabled(false);
        m_rest.start();
    }
}

void X11PointerListener::motionAt(quint32 serverMs, qint64 arrivalMs)
{
    // Delivery only ever delays an event, so the smallest difference seen is
    // the true one: the first event after a rest arrives at once.
    const qint64 difference = arrivalMs - qint64(serverMs);
    if (!m_serverOffsetMs || difference < *m_serverOffsetMs || difference > *m_serverOffsetMs + clockJumpMs)
        m_serverOffsetMs = difference;
    const qint64 at = std::min(qint64(serverMs) + *m_serverOffsetMs, arrivalMs);
    if (!m_lastMotionMs || at > *m_lastMotionMs)
        m_lastMotionMs = at;
}

} // namespace platform::linux_desktop
