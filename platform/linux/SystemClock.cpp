#include "platform/linux/SystemClock.h"

namespace platform::linux_desktop {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTimeUtc();
}

} // namespace platform::linux_desktop
