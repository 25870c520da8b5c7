#pragma once

#include "recording/WorkSample.h"

class DisplayMemo;

namespace Reports {

// The line that names an app / project group in the Markdown report: app,
// staff, project, open app context, document and window, joined by " | ".
QString reportGroupKey(const WorkSample &sample);
// The same, with the privacy filter's forms taken from a memo.
QString reportGroupKey(const WorkSample &sample, DisplayMemo &memo);

// Whether two samples hold the same texts in every field the group key is
// made of, so that their keys are certainly equal. (Samples with different
// texts may still share a key: the key forgets padding and secrets.)
bool sameGroupKeyFields(const WorkSample &a, const WorkSample &b);

// The label a foreground sample counts under in the report's staff section.
QString staffLabelKey(const WorkSample &sample);

} // namespace Reports
