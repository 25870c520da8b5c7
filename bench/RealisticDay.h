#pragma once

#include "recording/WorkSample.h"

// A full day of one-second samples as an editing studio's machine writes it:
// a handful of apps, a few dozen window titles, a few long document paths.
SampleList realisticDay(const QDateTime &start, int count = 86'400);
