/*
 * Maps a weather code to a day icon, a night icon and a Russian description. A lookup scans the
 * constant table for the exact code, and the matching entry is then expanded into icon names built
 * from its sky and precipitation suffix. Codes outside the table give no condition, and callers
 * must handle that.
 */
#include "service/WmoCondition.h"

#include <array>

namespace service {
namespace {

// Clear: sun or moon alone; Broken: sun or moon behind a cloud; Overcast: cloud only.
enum class Sky { Clear, Broken, Overcast };

// The suffix is appended to the icon name as it stands, so it carries its own leading underscore,
// or is empty for dry weather.
struct Entry {
    int code;
    Sky sky;
    const char *precipitation; // icon suffix: "", "_rain", "_snow" or "_thunder"
    const char *description; // UTF-8
};

// Thunderstorms without hail are usually convective cells with clear breaks,
// so they keep the sun or moon; storms with hail are shown under full cloud.
constexpr std::array kTable {
    Entry {0, Sky::Clear, "", "ясно"},
    Entry {1, Sky::Broken, "", "малооблачно"},
    Entry {2, Sky::Broken, "", "переменная облачность"},
    Entry {3, Sky::Overcast, "", "пасмурно"},
    Entry {45, Sky::Overcast, "", "туман"},
    Entry {48, Sky::Overcast, "", "туман, изморозь"},
    Entry {51, Sky::Overcast, "_rain", "слабая морось"},
    Entry {53, Sky::Overcast, "_rain", "морось"},
    Entry {55, Sky::Overcast, "_rain", "сильная морось"},
    Entry {56, Sky::Overcast, "_rain", "ледяная морось"},
    Entry {57, Sky::Overcast, "_rain", "сильная ледяная морось"},
    Entry {61, Sky::Overcast, "_rain", "небольшой дождь"},
    Entry {63, Sky::Overcast, "_rain", "дождь"},
    Entry {65, Sky::Overcast, "_rain", "сильный дождь"},
    Entry {66, Sky::Overcast, "_rain", "ледяной дождь"},
    Entry {67, Sky::Overcast, "_rain", "сильный ледяной дождь"},
    Entry {71, Sky::Overcast, "_snow", "небольшой снег"},
    Entry {73, Sky::Overcast, "_snow", "снег"},
    Entry {75, Sky::Overcast, "_snow", "сильный снег"},
    Entry {77, Sky::Overcast, "_snow", "снежные зёрна"},
    Entry {80, Sky::Broken, "_rain", "небольшой ливень"},
    Entry {81, Sky::Broken, "_rain", "ливень"},
    Entry {82, Sky::Broken, "_rain", "сильный ливень"},
    Entry {85, Sky::Broken, "_snow", "небольшой снегопад"},
    Entry {86, Sky::Broken, "_snow", "сильный снегопад"},
    Entry {95, Sky::Broken, "_thunder", "гроза"},
    Entry {96, Sky::Overcast, "_thunder", "гроза с градом"},
    Entry {99, Sky::Overcast, "_thunder", "сильная гроза с градом"},
};

// Code 80 is Broken with "_rain" and gives "sun_cloud_rain" by day and "moon_cloud_rain" by night;
// code 71 is Overcast with "_snow" and gives "cloud_snow" for both.
Condition conditionOf(const Entry &entry)
{
    const QString suffix = QLatin1String(entry.precipitation);
    const QString description = QString::fromUtf8(entry.description);
    switch (entry.sky) {
    case Sky::Clear:
        // The suffix is not used here, so a Clear entry with precipitation would lose it; the
        // table's one Clear entry has none.
        return {QStringLiteral("sun"), QStringLiteral("moon"), description};
    case Sky::Broken:
        return {QStringLiteral("sun_cloud") + suffix, QStringLiteral("moon_cloud") + suffix,
            description};
    case Sky::Overcast:
        break;
    }
    return {QStringLiteral("cloud") + suffix, QStringLiteral("cloud") + suffix, description};
}

} // namespace

// Only exact matches count: 3 is found, while 4 falls between entries and gives nullopt.
std::optional<Condition> conditionForWmoCode(int code)
{
    for (const Entry &entry : kTable) {
        if (entry.code == code)
            return conditionOf(entry);
    }
    return std::nullopt;
}

} // namespace service
