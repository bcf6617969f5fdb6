#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QTimeZone>

#include <optional>

namespace service {

// No place on Earth is further from UTC; QTimeZone takes nothing beyond.
constexpr int kMaxOffsetSecs = 14 * 3600;

// "2024-01-15T14:00" (seconds optional), as a wall-clock time.
QDateTime parseWallTime(const QJsonValue &value);

bool inRange(const QJsonValue &value, double low, double high);
std::optional<double> optionalIn(const QJsonValue &value, double low, double high);

// The source writes every time at the offset of the moment it answered, even
// past a change of the clock (daylight saving time) within the forecast; the
// place's zone, when named, gives each time as the place's clock shows it.
class WallClock {
public:
    WallClock(const QTimeZone &zone, const QJsonValue &answerOffsetSecs);

    QDateTime operator()(const QDateTime &written) const;

private:
    QTimeZone m_zone;
    std::optional<int> m_offsetSecs;
};

} // namespace service
