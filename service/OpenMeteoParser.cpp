#include "service/OpenMeteoParser.h"

#include "service/WmoCondition.h"
#include "service/ZoneNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace service {
namespace {

// No place on Earth is further from UTC; QTimeZone takes nothing beyond.
constexpr int kMaxOffsetSecs = 14 * 3600;

const QString kTime = QStringLiteral("time");
const QString kTemperature = QStringLiteral("temperature_2m");
const QString kHumidity = QStringLiteral("relative_humidity_2m");
const QString kIsDay = QStringLiteral("is_day");
const QString kWeatherCode = QStringLiteral("weather_code");
const QString kPressure = QStringLiteral("surface_pressure");
const QString kWindSpeed = QStringLiteral("wind_speed_10m");

// "2024-01-15T14:00" (seconds optional), as a wall-clock time.
QDateTime parseWallTime(const QJsonValue &value)
{
    const QString text = value.toString();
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

// One sample from the values at one moment; nullopt when any is unusable.
std::optional<WeatherSample> sampleOf(const QJsonValue &time, const QJsonValue &temperature,
    const QJsonValue &humidity, const QJsonValue &isDay, const QJsonValue &code,
    const QJsonValue &pressure, const QJsonValue &wind)
{
    WeatherSample sample;
    sample.time = parseWallTime(time);
    if (!sample.time.isValid() || !inRange(temperature, -100, 70) || !inRange(humidity, 0, 100)
        || !inRange(isDay, 0, 1) || !inRange(code, 0, 99) || !inRange(pressure, 300, 1200)
        || !inRange(wind, 0, 150))
        return std::nullopt;
    sample.temperature = temperature.toDouble();
    sample.humidity = humidity.toDouble();
    sample.isDay = isDay.toInt(-1) == 1;
    sample.weatherCode = code.toInt(-1);
    sample.pressure = pressure.toDouble();
    sample.windSpeed = wind.toDouble();
    if (isDay.toInt(-1) < 0 || !conditionForWmoCode(sample.weatherCode))
        return std::nullopt;
    return sample;
}

QTimeZone zoneOf(const QJsonObject &root, QString *error)
{
    const QTimeZone named = zoneNamed(root.value(QStringLiteral("timezone")).toString().toUtf8());
    if (named.isValid())
        return named;
    const QJsonValue offset = root.value(QStringLiteral("utc_offset_seconds"));
    if (!offset.isDouble()) {
        *error = QStringLiteral("no usable timezone or utc_offset_seconds");
        return {};
    }
    if (!inRange(offset, -kMaxOffsetSecs, kMaxOffsetSecs)) {
        *error = QStringLiteral("utc_offset_seconds %1 is beyond 14 hours from UTC")
                     .arg(offset.toDouble());
        return {};
    }
    return QTimeZone(offset.toInt());
}

} // namespace

std::optional<Forecast> OpenMeteoParser::parse(const QByteArray &json, QString *error)
{
    if (json.size() > MAX_BYTES) {
        *error = QStringLiteral("answer larger than %1 bytes").arg(MAX_BYTES);
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (!document.isObject()) {
        *error = parseError.error == QJsonParseError::NoError ? QStringLiteral("not a JSON object")
                                                              : parseError.errorString();
        return std::nullopt;
    }
    const QJsonObject root = document.object();
    Forecast forecast;
    forecast.latitude = root.value(QStringLiteral("latitude")).toDouble();
    forecast.longitude = root.value(QStringLiteral("longitude")).toDouble();
    forecast.zone = zoneOf(root, error);
    if (!forecast.zone.isValid())
        return std::nullopt;

    const QJsonObject current = root.value(QStringLiteral("current")).toObject();
    forecast.current = sampleOf(current.value(kTime), current.value(kTemperature),
        current.value(kHumidity), current.value(kIsDay), current.value(kWeatherCode),
        current.value(kPressure), current.value(kWindSpeed));

    const QJsonObject hourly = root.value(QStringLiteral("hourly")).toObject();
    const QJsonArray times = hourly.value(kTime).toArray();
    std::array<QJsonArray, 6> columns;
    const std::array names {kTemperature, kHumidity, kIsDay, kWeatherCode, kPressure, kWindSpeed};
    for (size_t i = 0; i < names.size(); ++i) {
        columns[i] = hourly.value(names[i]).toArray();
        if (columns[i].size() != times.size()) {
            *error = QStringLiteral("hourly %1 missing or of the wrong length").arg(names[i]);
            return std::nullopt;
        }
    }
    if (times.isEmpty() || times.size() > MAX_HOURS) {
        *error = QStringLiteral("hourly series empty or longer than %1 hours").arg(MAX_HOURS);
        return std::nullopt;
    }
    for (qsizetype i = 0; i < times.size(); ++i) {
        const auto sample = sampleOf(times[i], columns[0][i], columns[1][i], columns[2][i],
            columns[3][i], columns[4][i], columns[5][i]);
        if (sample && (forecast.hourly.empty() || forecast.hourly.back().time < sample->time))
            forecast.hourly.push_back(*sample);
    }
    return forecast;
}

} // namespace service
