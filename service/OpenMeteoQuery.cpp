#include "service/OpenMeteoQuery.h"

namespace service {

QByteArray openMeteoQuery(const City &city)
{
    static const QByteArray fields = QByteArrayLiteral(
        "temperature_2m,relative_humidity_2m,is_day,weather_code,surface_pressure,wind_speed_10m,"
        "precipitation");
    return "latitude=" + QByteArray::number(city.latitude, 'f', 4) + "&longitude="
        + QByteArray::number(city.longitude, 'f', 4) + "&current=" + fields + "&hourly=" + fields
        + ",precipitation_probability" + "&wind_speed_unit=ms&timezone=auto&forecast_days=3";
}

} // namespace service
