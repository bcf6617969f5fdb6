#include "host/ForecastOrigin.h"

namespace host {
namespace {

// Further payload items, after condition, temperature and description.
enum Item { Source = 3, Place, Fetched, Stale, PrecipitationChance };

// From this chance on, precipitation is worth a word in the tray.
constexpr int kLikelyPrecipitation = 30;

QDateTime utcTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    // A time without a zone is taken as UTC, as the service writes its times.
    if (time.isValid() && time.timeSpec() == Qt::LocalTime)
        time.setTimeSpec(Qt::UTC);
    return time;
}

std::optional<int> percent(const QString &text)
{
    bool number = false;
    const int value = text.trimmed().toInt(&number);
    return number && value >= 0 && value <= 100 ? std::optional(value) : std::nullopt;
}

} // namespace

ForecastOrigin ForecastOrigin::fromItems(const QStringList &items)
{
    ForecastOrigin origin;
    origin.recorded = items.value(Source) == u"recorded";
    origin.place = items.value(Place).simplified();
    origin.fetched = utcTime(items.value(Fetched));
    origin.stale = items.value(Stale) == u"1";
    origin.precipitationChance = percent(items.value(PrecipitationChance));
    return origin;
}

QString ForecastOrigin::line(const QDateTime &now) const
{
    QStringList parts;
    if (recorded) {
        parts << QStringLiteral("Демонстрационные данные");
    } else {
        if (!place.isEmpty())
            parts << place;
        if (fetched.isValid()) {
            const QDateTime local = fetched.toLocalTime();
            QString time = local.toString(QStringLiteral("HH:mm"));
            if (local.date() != now.date())
                time.prepend(local.toString(QStringLiteral("d.M ")));
            parts << (stale ? QStringLiteral("данные от ") + time : time);
        }
    }
    if (precipitationChance && *precipitationChance >= kLikelyPrecipitation)
        parts << QStringLiteral("осадки %1%").arg(*precipitationChance);
    return parts.join(QStringLiteral(", "));
}

} // namespace host
