/*
 * Builds the two banner replies once, in the constructor, and leaves handle() to pick one per
 * request by calling servingRecorded. Both go through bannerReply(), so they share the same
 * headers, and their validators are given the time of construction, not of the request.
 */
#include "service/BannerEndpoint.h"

#include "service/http/HttpValidators.h"

namespace service {
namespace {

// The line changes when the source does, which may be any minute.
HttpReply bannerReply(const QString &line)
{
    HttpReply reply {
        200, "text/plain; charset=utf-8", line.toUtf8(), {{"Cache-Control", "public, max-age=60"}}};
    HttpValidators::add(reply, QDateTime::currentDateTimeUtc());
    return reply;
}

} // namespace

// publicBase is joined to the relative paths as it stands, so without its closing slash the
// addresses would run together.
BannerEndpoint::BannerEndpoint(const QString &publicBase, std::function<bool()> servingRecorded)
    : m_servingRecorded(std::move(servingRecorded)),
      m_credits(bannerReply(publicBase + creditsPicture()
          + QStringLiteral("|https://open-meteo.com/|") + creditsText())),
      m_demo(bannerReply(publicBase + demoPicture() + QLatin1Char('|') + publicBase
          + QStringLiteral("weather/|") + demoText()))
{ }

// As the pictures read (resources/art).
QString BannerEndpoint::creditsText()
{
    return QStringLiteral(
        "Погода: Open-Meteo.com. Города: GeoNames.org, данные по лицензии CC BY 4.0");
}

QString BannerEndpoint::demoText()
{
    return QStringLiteral("Демонстрационные данные: записи прогноза, а не сегодняшняя погода");
}

} // namespace service
