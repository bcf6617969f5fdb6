#include "service/BannerEndpoint.h"

#include "service/http/HttpValidators.h"

namespace service {

BannerEndpoint::BannerEndpoint(const QString &publicBase, bool recording)
{
    const QString line = recording
        ? publicBase + demoPicture() + QLatin1Char('|') + publicBase + QStringLiteral("weather/")
        : publicBase + creditsPicture() + QStringLiteral("|https://open-meteo.com/");
    // The same line for the life of the service: caches may keep it a while.
    m_reply = {200, "text/plain; charset=utf-8", line.toUtf8(),
        {{"Cache-Control", "public, max-age=300"}}};
    HttpValidators::add(m_reply, QDateTime::currentDateTimeUtc());
}

} // namespace service
