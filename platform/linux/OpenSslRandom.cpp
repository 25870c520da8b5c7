#include "platform/linux/OpenSslRandom.h"

#include <openssl/rand.h>

#include <limits>

namespace platform::linux_desktop {

std::optional<QByteArray> OpenSslRandom::bytes(qsizetype count)
{
    if (count < 0 || count > std::numeric_limits<int>::max())
        return std::nullopt;
    QByteArray out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(out.data()), int(count)) != 1)
        return std::nullopt;
    return out;
}

} // namespace platform::linux_desktop
