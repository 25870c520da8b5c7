#pragma once

#include <QByteArray>

#include <optional>

namespace platform {

// The system's cryptographically secure random source (salts, tokens).
class SecureRandom
{
public:
    virtual ~SecureRandom() = default;
    // Exactly count random bytes, or nothing when the source fails.
    virtual std::optional<QByteArray> bytes(qsizetype count) = 0;
};

} // namespace platform
