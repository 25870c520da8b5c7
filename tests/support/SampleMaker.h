#pragma once

#include "recording/WorkSample.h"

// Times in tests are written as local wall-clock text, "2026-12-05 23:59:58",
// in the test's fixed time zone (Europe/Berlin).
QDateTime localTime(const QString &text);

// A foreground sample with everything a day log can hold filled in.
WorkSample foregroundSample(const QDateTime &at, const QString &app = QStringLiteral("Final Cut Pro"),
                            const QString &state = QStringLiteral("active"));
