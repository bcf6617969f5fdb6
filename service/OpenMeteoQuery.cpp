/*
 * Joins the city's coordinates with fixed field lists into one query string, already in URL form,
 * so the caller sends it without encoding it again.
 */
#include "service/OpenMeteoQuery.h"

namespace service {

QByteArray openMeteoQuery(const City &city)
{
    static const QByteArray fields = QByteArrayLiteral(
        "temperature_2m,relative_humidity_2m,is_day,weather_code,surface_pressure,wind_speed_10m,"
        "precipitation");
    static const QByteArray daily = QByteArrayLiteral(
        "weather_code,temperature_2m_max,temperature_2m_min,precipitation_sum,"
        "precipitation_probability_max,wind_speed_10m_max,wind_direction_10m_dominant,sunrise,"
        "sunset");
    // Four decimals are kept, so a latitude of 55.75222 goes out as 55.7522.
    return "latitude=" + QByteArray::number(city.latitude, 'f', 4)
        + "&longitude=" + QByteArray::number(city.longitude, 'f', 4) + "&current=" + fields
        + "&hourly=" + fields + ",precipitation_probability" + "&daily=" + daily
        + "&wind_speed_unit=ms&timezone=auto&forecast_days=7";
}

} // namespace service
