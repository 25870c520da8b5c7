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

} // namespace Reports
