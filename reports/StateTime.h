#pragma once

#include "recording/WorkSample.h"

namespace Reports {

// The seconds of every sample whose state is exactly the given word.
double stateTime(const SampleList &samples, const QString &state);

} // namespace Reports
