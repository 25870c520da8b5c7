#pragma once

#include "platform/Host.h"

namespace platform::fake {

class FakeHost final : public Host
{
public:
    QString name = QStringLiteral("Studio Test Machine");

    QString computerName() const override { return name; }
};

} // namespace platform::fake
