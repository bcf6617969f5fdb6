/*
 * Stores a short list of city ids as comma-joined text and reads it back. The functions hold no
 * state: a caller reads the list, puts a city in front with withFirst and writes the result.
 */
#include "settings/RecentPlaces.h"

#include "settings/IntegerText.h"
#include "settings/TSettings.h"

#include <QStringList>
#include <QStringTokenizer>

namespace settings::RecentPlaces {

namespace {

const QString kRecent = QStringLiteral("recent");

} // namespace

QList<int> read(const TSettings &settings)
{
    // A stored text wins even if it yields no ids; the single city is used only when there is no
    // text at all.
    if (const std::optional<QString> stored = settings.ReadText(kRecent))
        return parse(*stored);
    const int city = settings.ReadInteger(QStringLiteral("city"));
    return city >= 0 ? QList<int> {city} : QList<int> {};
}

void write(TSettings &settings, const QList<int> &cities)
{
    QStringList ids;
    for (const int city : cities.mid(0, kMaximum))
        ids << QString::number(city);
    settings.WriteText(kRecent, ids.join(u','));
}

QList<int> withFirst(const QList<int> &cities, int city)
{
    QList<int> result {city};
    for (const int other : cities) {
        // The new city counts towards the five: 9 before 1,2,3,4,5 gives 9,1,2,3,4, while 3 gives
        // 3,1,2,4,5.
        if (result.size() < kMaximum && other != city)
            result << other;
    }
    return result;
}

QList<int> parse(const QString &text)
{
    QList<int> cities;
    // A damaged value of any length costs no more than its first few items.
    for (const QStringView item : qTokenize(text, u',')) {
        if (cities.size() == kMaximum)
            break;
        const std::optional<qint32> id = parseInteger(item.trimmed());
        // For example, "7, 3,7,-1" gives 7 and 3.
        if (id && *id >= 0 && !cities.contains(*id))
            cities << *id;
    }
    return cities;
}

} // namespace settings::RecentPlaces
