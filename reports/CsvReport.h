#pragma once

#include "recording/WorkSample.h"

namespace Reports {

// One row per sample under a fixed header, rows joined by line feeds with
// none after the last. Window titles and documents appear in their privacy
// display form.
QString csv(const SampleList &samples);

// A cell as every spreadsheet reads it literally: line breaks become spaces,
// a leading "=", "+", "-", "@" or tab gains an apostrophe so the value is
// never run as a formula, quotes are doubled and the whole is quoted.
QString csvCell(const QString &value);

// The shortest decimal text that reads back to the same double, never in
// exponent form; whole numbers keep ".0" (1.0, 0.5, 86400.0).
QString csvNumber(double value);

} // namespace Reports
