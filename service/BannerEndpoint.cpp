#include "service/BannerEndpoint.h"

namespace service {

BannerEndpoint::BannerEndpoint(const QString &publicBase, bool recording)
{
    const QString line = recording
        ? publicBase + demoPicture() + QLatin1Char('|') + publicBase + QStringLiteral("weather/")
        : publicBase + creditsPicture() + QStringLiteral("|https://open-meteo.com/");
    m_reply = {200, "text/plain; charset=utf-8", line.toUtf8(), {{"Cache-Control", "no-store"}}};
}

} // namespace service
