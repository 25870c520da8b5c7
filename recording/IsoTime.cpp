#include "recording/IsoTime.h"

#include <array>
#include <cstdint>

namespace IsoTime {
namespace {

// Howard Hinnant's civil-date algorithms: exact for the proleptic Gregorian
// calendar and free of any time-zone or locale machinery.
constexpr std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + std::int64_t(doe) - 719468;
}

struct Civil
{
    std::int64_t year;
    unsigned month;
    unsigned day;
};

constexpr Civil civilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = std::int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

constexpr bool isLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

constexpr unsigned daysInMonth(std::int64_t y, unsigned m)
{
    constexpr std::array<unsigned, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

void appendDigits(char *&p, std::int64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char('0' + value % 10);
        value /= 10;
    }
    p += width;
}

bool readDigits(std::string_view text, size_t pos, size_t width, unsigned &value)
{
    value = 0;
    for (size_t i = pos; i < pos + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + unsigned(c - '0');
    }
    return true;
}

} // namespace

void append(QByteArray &out, const QDateTime &at)
{
    const std::int64_t secs = floorDiv(at.toMSecsSinceEpoch(), 1000);
    const std::int64_t days = floorDiv(secs, 86400);
    const std::int64_t inDay = secs - days * 86400;
    const Civil c = civilFromDays(days);
    char buffer[20];
    char *p = buffer;
    appendDigits(p, c.year < 0 ? 0 : c.year % 10000, 4);
    *p++ = '-';
    appendDigits(p, c.month, 2);
    *p++ = '-';
    appendDigits(p, c.day, 2);
    *p++ = 'T';
    appendDigits(p, inDay / 3600, 2);
    *p++ = ':';
    appendDigits(p, inDay / 60 % 60, 2);
    *p++ = ':';
    appendDigits(p, inDay % 60, 2);
    *p++ = 'Z';
    out.append(buffer, p - buffer);
}

QString format(const QDateTime &at)
{
    QByteArray bytes;
    append(bytes, at);
    return QString::fromLatin1(bytes);
}

std::optional<QDateTime> parse(std::string_view t)
{
    if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':'
        || t[19] != 'Z')
        return std::nullopt;
    unsigned year, month, day, hour, minute, second;
    if (!readDigits(t, 0, 4, year) || !readDigits(t, 5, 2, month) || !readDigits(t, 8, 2, day)
        || !readDigits(t, 11, 2, hour) || !readDigits(t, 14, 2, minute) || !readDigits(t, 17, 2, second))
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59
        || second > 59)
        return std::nullopt;
    const std::int64_t secs = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
}

} // namespace IsoTime
