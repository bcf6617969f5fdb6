/*
 * Finds a condition code's picture by searching a table whose positions are the picture numbers.
 */
#include "host/TrayPictures.h"

#include <array>

namespace host {

std::optional<int> trayPictureFor(const QString &conditionCode)
{
    // In picture order: the index is the picture's identity.
    static constexpr std::array<const char16_t *, kRefreshTrayPicture> kCodes = {
        u"sun",
        u"moon_cloud",
        u"moon_cloud_thunder",
        u"cloud_rain",
        u"cloud",
        u"cloud_snow",
        u"moon_cloud_rain",
        u"cloud_thunder",
        u"moon_cloud_snow",
        u"sun_cloud_thunder",
        u"sun_cloud_snow",
        u"sun_cloud_rain",
        u"sun_cloud",
        u"moon",
    };
    // "cloud_rain" gives 3 and the last entry, "moon", gives 13, so kRefreshTrayPicture itself is
    // never returned. Reordering the table would change the picture of every code moved.
    for (size_t i = 0; i < kCodes.size(); ++i) {
        if (conditionCode == QStringView(kCodes[i]))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace host
