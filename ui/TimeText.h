#pragma once

#include <QDateTime>
#include <QString>

// Times as the screens write them: local wall-clock time on a 12-hour clock,
// like the timeline's axis.
namespace TimeText {

QString time(const QDateTime &at);        // "9:05:07 AM"
QString hourMinute(const QDateTime &at);  // "9:05 AM"
QString dateTime(const QDateTime &at);    // "Sat 5 Dec · 9:05 AM"

} // namespace TimeText
