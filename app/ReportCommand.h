#pragma once

#include <QIODevice>
#include <QStringList>

// `quillmere report --markdown|--csv FILE.jsonl [--device NAME]`: the report
// of any day log (an export, a copy from a staff machine) on standard output,
// in the current time zone.
namespace ReportCommand {

// `arguments` are the words after "report". Returns the exit status: 0 when
// the report was written to `out`; 1 with one line on `err` when the file
// cannot be read, holds no readable sample, or the output cannot be written;
// 2 with a usage line on `err` for arguments it does not understand.
int run(const QStringList &arguments, const QString &defaultDevice, QIODevice &out, QIODevice &err);

} // namespace ReportCommand
