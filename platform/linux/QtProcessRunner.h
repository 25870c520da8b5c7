#pragma once

#include "platform/ProcessRunner.h"

namespace platform::linux_desktop {

// The program is looked up on the search path; its standard error goes to the null device.
class QtProcessRunner final : public ProcessRunner
{
public:
    ProcessResult run(const QString &program, const QStringList &arguments) const override;
};

} // namespace platform::linux_desktop
