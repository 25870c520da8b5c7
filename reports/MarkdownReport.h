#pragma once

#include "recording/WorkSample.h"

class ReportTally;

namespace Reports {

// The human-readable report of a day: header, totals, states, staff labels,
// app / project groups and the fixed interpretation note. Every line ends
// with a line feed. The date is that of the first sample (today for an empty
// day); the time zone is the one the program runs in.
QString markdown(const SampleList &samples, const QString &deviceName);
// The same from a day's running tally, without going over the samples again.
QString markdown(const ReportTally &tally, const QString &deviceName);

} // namespace Reports
