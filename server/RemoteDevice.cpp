#include "server/RemoteDevice.h"

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 onlineWithinMs = 90'000;

// Parsed in UTC from the start: read as local time, an hour that a daylight
// saving change skips would not exist.
std::optional<QDateTime> serverTime(const QString &text)
{
    if (text.size() != 19 || text[10] != u' ')
        return std::nullopt;
    const QDate date = QDate::fromString(text.left(10), u"yyyy-MM-dd"_s);
    const QTime time = QTime::fromString(text.mid(11), u"HH:mm:ss"_s);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

bool RemoteDevice::isOnline(const QDateTime &now) const
{
    if (!lastSeenAt)
        return false;
    const std::optional<QDateTime> seen = serverTime(*lastSeenAt);
    return seen && seen->msecsTo(now) < onlineWithinMs;
}
