#pragma once

#include "platform/ProcessRunner.h"

#include <atomic>

namespace platform::fake {

// Answers every run with the preset result. Runs happen on worker threads, so
// the test sets `result` before and reads `runs` after.
class FakeProcessRunner final : public ProcessRunner
{
public:
    ProcessResult result;
    mutable std::atomic<int> runs = 0;
    mutable QStringList lastArguments; // written by the one run in flight

    ProcessResult run(const QString &, const QStringList &arguments) const override
    {
        lastArguments = arguments;
        ++runs;
        return result;
    }
};

} // namespace platform::fake
