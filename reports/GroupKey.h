#pragma once

#include "recording/WorkSample.h"

class DisplayMemo;

namespace Reports {

// The line that names an app / project group in the Markdown report: app,
// staff, project, open app context, document and window, joined by " | ".
QString reportGroupKey(const WorkSample &sample);
// The same, with the privacy filter's forms taken from a memo.
QString reportGroupKey(const WorkSample &sample, DisplayMemo &memo);

// The label a foreground sample counts under in the report's staff section.
QString staffLabelKey(const WorkSample &sample);

} // namespace Reports
