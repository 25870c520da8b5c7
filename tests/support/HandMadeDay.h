#pragma once

#include "recording/WorkSample.h"

// A small day, 5 December 2026 in Berlin, whose reports touch every section:
// every state, staff labels that sort Alice, Unassigned, bob, three app /
// project groups of different size, a web address with credentials, titles
// with "=", a line feed and double quotes, and a negative duration.
SampleList handMadeDay();
