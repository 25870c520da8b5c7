#pragma once

#include "recording/WorkSample.h"

// The obviously fictional day that preview mode shows instead of recording.
namespace Demo {

// Seven spans adding up to seven and a half hours that end at `now`, each
// record stamped at the end of its span.
SampleList samples(const QDateTime &now);

} // namespace Demo
