#pragma once

#include "platform/SecureRandom.h"

#include <QRandomGenerator>

namespace platform::fake {

// Reproducible "random" bytes from a fixed seed; a test can make it fail.
class FakeSecureRandom final : public SecureRandom
{
public:
    void setFailing(bool failing) { m_failing = failing; }

    std::optional<QByteArray> bytes(qsizetype count) override
    {
        if (m_failing)
            return std::nullopt;
        QByteArray out(count, '\0');
        for (char &byte : out)
            byte = char(m_generator.bounded(256));
        return out;
    }

private:
    QRandomGenerator m_generator{20260305};
    bool m_failing = false;
};

} // namespace platform::fake
