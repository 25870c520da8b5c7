#pragma once

#include "recording/WorkSample.h"

// One editor's working day at a photo and video studio, second by second, as
// the recorder would have written it: mail and culling in the morning, a
// locked lunch break, a restart gap, an afternoon of Final Cut Pro, a private
// messenger, a stretch without the accessibility permission and one with
// estimated input timing. It ends at `end`.
SampleList studioDay(const QDateTime &end);
