/*
 * Formats instants as local wall-clock text through one shared English (US) locale, so weekday,
 * month and AM/PM names ignore the desktop's language.
 */
#include "ui/TimeText.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

// The screens speak English whatever the desktop's language.
const QLocale &english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

} // namespace

namespace TimeText {

QString time(const QDateTime &at)
{
    return english().toString(at.toLocalTime(), u"h:mm:ss AP"_s);
}

QString hourMinute(const QDateTime &at)
{
    return english().toString(at.toLocalTime(), u"h:mm AP"_s);
}

QString dateTime(const QDateTime &at)
{
    // The time part comes from hourMinute, so it always matches the standalone hour-minute form.
    return english().toString(at.toLocalTime(), u"ddd d MMM"_s) + u" · "_s + hourMinute(at);
}

} // namespace TimeText
