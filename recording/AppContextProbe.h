#pragma once

#include <QByteArray>
#include <QStringList>

namespace platform {
class ProcessRunner;
}

// Which editing libraries (".fcpbundle" packages) a Final Cut Pro process has
// open, inferred from its open files. It never claims which project or
// timeline is active: the text it builds says so.
namespace AppContextProbe {

// The library paths named in lsof's field output (-Fn), each once, sorted.
QStringList finalCutLibraries(const QString &lsofOutput);

// Runs lsof for the process; empty when it cannot run, fails or answers with
// anything but UTF-8. Blocks until lsof ends: call it off the main thread.
QStringList openFinalCutLibraries(qint64 pid, const platform::ProcessRunner &runner);

// The hedged text the samples carry, at most 2,000 characters; empty for none.
QString contextText(const QStringList &libraries);

} // namespace AppContextProbe
