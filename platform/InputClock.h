#pragma once

namespace platform {

// Ages of the user's last input, in seconds. The desktop may answer with a
// value that is not usable (infinite, negative, absurdly large); callers judge.
class InputClock
{
public:
    virtual ~InputClock() = default;
    virtual double secondsSinceAnyInput() const = 0;
    // The youngest of pointer movement and dragging.
    virtual double secondsSincePointer() const = 0;
    // Whether input events may be listened to (verified activity).
    virtual bool listenAllowed() const = 0;
    // Asks the desktop for that right; the answer shows at the next check.
    virtual void requestListen() = 0;
};

} // namespace platform
