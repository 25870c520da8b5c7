/*
 * Formats the day stem, whole-second durations and single-line text used in reports.
 */
#include "reports/Reports.h"

#include <cmath>

namespace Reports {

QString day(const QDateTime &at)
{
    const QDate date = at.toLocalTime().date();
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString duration(double seconds)
{
    const double whole = std::trunc(seconds);
    // NaN, infinities and negatives give 0 and the 9e18 cap keeps the cast in range: 3725.9
    // truncates to 3725, "1h 02m 05s".
    const long long t = std::isfinite(whole) && whole > 0 ? static_cast<long long>(std::min(whole, 9.0e18)) : 0;
    return QString::asprintf("%lldh %02lldm %02llds", t / 3600, t % 3600 / 60, t % 60);
}

QString singleLine(QString text)
{
    return text.replace(u'\n', u' ').replace(u'\r', u' ');
}

} // namespace Reports
