#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform {

struct ProcessResult
{
    bool launched = false;
    int exitStatus = -1;
    QByteArray output; // standard output; standard error is discarded so it can never block the child
};

// Runs a helper program to its end. Safe to call from a worker thread.
class ProcessRunner
{
public:
    virtual ~ProcessRunner() = default;
    virtual ProcessResult run(const QString &program, const QStringList &arguments) const = 0;
};

} // namespace platform
