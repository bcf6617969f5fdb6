/*
 * Checks single JSON values and turns them into times and numbers, giving an invalid time or
 * nullopt instead of a guess. Wall-clock times are carried as UTC-labelled QDateTime values, so
 * the machine's own zone never shifts them.
 */
#include "service/OpenMeteoValues.h"

namespace service {

QDateTime parseWallTime(const QJsonValue &value)
{
    const QString text = value.toString();
    // A value that is not a string reads as empty text and fails here too.
    if (text.size() < 16 || text.size() > 19 || text.at(10) != QLatin1Char('T'))
        return {};
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    const QTime time = QTime::fromString(text.mid(11), Qt::ISODate);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time, Qt::UTC);
}

bool inRange(const QJsonValue &value, double low, double high)
{
    return value.isDouble() && value.toDouble() >= low && value.toDouble() <= high;
}

std::optional<double> optionalIn(const QJsonValue &value, double low, double high)
{
    return inRange(value, low, high) ? std::optional(value.toDouble()) : std::nullopt;
}

WallClock::WallClock(const QTimeZone &zone, const QJsonValue &answerOffsetSecs)
    : m_zone(zone),
      m_offsetSecs(inRange(answerOffsetSecs, -kMaxOffsetSecs, kMaxOffsetSecs)
              ? std::optional(answerOffsetSecs.toInt())
              : std::nullopt)
{ }

QDateTime WallClock::operator()(const QDateTime &written) const
{
    if (!written.isValid() || !m_offsetSecs)
        return written;
    // With an offset of 7200, a written 14:00 is 12:00 UTC; if the zone is at +1 hour by then, the
    // result is 13:00.
    const QDateTime there = written.addSecs(-*m_offsetSecs).toTimeZone(m_zone);
    return QDateTime(there.date(), there.time(), Qt::UTC);
}

} // namespace service
