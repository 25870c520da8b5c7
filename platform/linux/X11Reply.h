#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace platform::linux_desktop {

struct X11Free
{
    void operator()(void *memory) const { std::free(memory); }
};

// xcb hands out replies from malloc.
template<typename T>
using X11Ptr = std::unique_ptr<T, X11Free>;

// The reply to a request, or null on failure. The error is always taken and
// freed: left to xcb it would wait in the event queue, which only the input
// listener's connection ever reads.
template<typename Reply, typename Cookie>
X11Ptr<Reply> takeReply(Reply *(*replyOf)(xcb_connection_t *, Cookie, xcb_generic_error_t **), xcb_connection_t *c,
                        Cookie cookie)
{
    xcb_generic_error_t *error = nullptr;
    X11Ptr<Reply> reply(replyOf(c, cookie, &error));
    std::free(error);
    return reply;
}

} // namespace platform::linux_desktop
