#pragma once

#include "service/HttpReply.h"

#include <QString>

namespace service {

// GET weather/api/banner.php: "picture address|link address". With live data
// the banner credits the weather and city data and leads to Open-Meteo, as
// their licence asks; with recordings it says the data are a demonstration
// and leads to the program's page.
class BannerEndpoint {
public:
    // `publicBase`: the service's address as the program sees it, ending in "/".
    BannerEndpoint(const QString &publicBase, bool recording);

    HttpReply handle() const { return m_reply; }

    static QString creditsPicture() { return QStringLiteral("weather/banners/credits.png"); }
    static QString demoPicture() { return QStringLiteral("weather/banners/demo.png"); }

private:
    HttpReply m_reply;
};

} // namespace service
