#pragma once

#include "platform/SecureRandom.h"

namespace platform::linux_desktop {

// OpenSSL's RAND_bytes, seeded from the kernel's getrandom().
class OpenSslRandom final : public SecureRandom
{
public:
    std::optional<QByteArray> bytes(qsizetype count) override;
};

} // namespace platform::linux_desktop
