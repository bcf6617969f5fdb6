#pragma once

#include "service/HttpReply.h"

#include <QString>

#include <functional>

namespace service {

// GET weather/api/banner.php: "picture address|link address|what the picture
// says". With live data the banner credits the weather and city data and
// leads to Open-Meteo, as their licence asks; while recorded data are served
// it says the data are a demonstration and leads to the program's page. The
// words are there for screen readers; older programs ignore the field.
class BannerEndpoint {
public:
    // `publicBase`: the service's address as the program sees it, ending in "/".
    // `servingRecorded` tells, at each request, which of the two to answer.
    BannerEndpoint(const QString &publicBase, std::function<bool()> servingRecorded);

    HttpReply handle() const { return m_servingRecorded() ? m_demo : m_credits; }

    static QString creditsPicture() { return QStringLiteral("weather/banners/credits.png"); }
    static QString demoPicture() { return QStringLiteral("weather/banners/demo.png"); }
    static QString creditsText();
    static QString demoText();

private:
    std::function<bool()> m_servingRecorded;
    HttpReply m_credits;
    HttpReply m_demo;
};

} // namespace service
