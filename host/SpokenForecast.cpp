/*
 * Builds the spoken texts from the parts that are present, so missing items give a shorter phrase,
 * down to the bare window name or an empty summary.
 */
#include "host/SpokenForecast.h"

#include "host/ForecastOrigin.h"

namespace host::SpokenForecast {

QString windowName(const QStringList &items)
{
    const QString place = ForecastOrigin::fromItems(items).place;
    const QString name = QStringLiteral("Прогноз погоды");
    return place.isEmpty() ? name : name + QStringLiteral(", ") + place;
}

QString summary(const QStringList &items)
{
    // value() yields an empty string past the list's end, so a short list needs no check.
    QStringList parts {ForecastOrigin::fromItems(items).place, items.value(1).simplified(),
        items.value(2).simplified()};
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

} // namespace host::SpokenForecast
