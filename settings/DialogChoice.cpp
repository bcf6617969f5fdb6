/*
 * Maps stored numbers to what the dialog shows and back to what gets stored, so that confirming
 * without a change keeps any stored value that is not negative. confirmedWith only builds the list
 * of pairs; it writes nothing itself.
 */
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
    // Only -1 counts as missing; other negative numbers go to indexOf as they are.
    return UpdateInterval::indexOf(stored == -1 ? kMinutesWhenMissing : stored);
}

int written(int stored, bool changed, int chosen)
{
    return !changed && stored >= 0 ? stored : chosen;
}

QList<std::pair<QString, int>> confirmedWith(const Place &place, const TSettings &settings)
{
    const int storedWindow = settings.ReadInteger(QStringLiteral("window"));
    const int storedUpdate = settings.ReadInteger(QStringLiteral("update"));
    // A stored 7 is shown as 0 yet written back as 7, since nothing was changed; a stored -1
    // becomes 0.
    const int window = written(storedWindow, false, displayMode(storedWindow));
    const int update
        = written(storedUpdate, false, UpdateInterval::minutes(intervalIndex(storedUpdate)));
    return {{QStringLiteral("city"), place.city.Id}, {QStringLiteral("district"), place.regionId},
        {QStringLiteral("country"), place.city.CountryId}, {QStringLiteral("window"), window},
        {QStringLiteral("update"), update}};
}

} // namespace settings::DialogChoice
