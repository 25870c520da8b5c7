#pragma once

#include "recording/WorkSample.h"

#include <QStringList>

namespace Reports {

// The distinct window and document contexts of the day as sessions show them
// (privacy-filtered, empty ones left out), in order of first appearance.
QStringList workContexts(const SampleList &samples);

} // namespace Reports
