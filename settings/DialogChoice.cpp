#include "settings/DialogChoice.h"

#include "settings/CataloguePlaces.h"
#include "settings/TSettings.h"
#include "settings/UpdateInterval.h"

namespace settings::DialogChoice {

int displayMode(int stored)
{
    return stored == 1 || stored == 2 ? stored : 0;
}

int intervalIndex(int stored)
{
    constexpr int kMinutesWhenMissing = 10;
    return UpdateInterval::indexOf(stored == -1 ? kMinutesWhenMissing : stored);
}

QList<std::pair<QString, int>> confirmedWith(const Place &place, const TSettings &settings)
{
    const int window = displayMode(settings.ReadInteger(QStringLiteral("window")));
    const int update
        = UpdateInterval::minutes(intervalIndex(settings.ReadInteger(QStringLiteral("update"))));
    return {{QStringLiteral("city"), place.city.Id}, {QStringLiteral("district"), place.regionId},
        {QStringLiteral("country"), place.city.CountryId}, {QStringLiteral("window"), window},
        {QStringLiteral("update"), update}};
}

} // namespace settings::DialogChoice
