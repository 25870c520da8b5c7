#pragma once

#include <QDateTime>
#include <QString>

namespace Reports {

// The day a moment belongs to, "yyyy-MM-dd" in the current time zone
// (Gregorian calendar): the stem of every daily file.
QString day(const QDateTime &at);

// "%dh %02dm %02ds" of the whole seconds; negative durations read as zero and
// hours are not capped at 24.
QString duration(double seconds);

// The text on one line: line feeds and carriage returns become spaces. A
// recorded text (a window title, a label) may hold line breaks, which in a
// Markdown line would start lines of their own that could pass for a heading
// or a figure of the report.
QString singleLine(QString text);

} // namespace Reports
