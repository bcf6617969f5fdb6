/*
 * Reads and parses the recordings once in load(), then answers each fetch from memory with a copy
 * moved to the city's place, zone and present date. load() refuses an empty folder and a recording
 * without hours, and both nearest() and fetch() rely on that when they take a first element.
 */
#include "service/RecordedSource.h"

#include "service/OpenMeteoParser.h"
#include "service/ZoneNames.h"

#include <QDir>
#include <QFile>

#include <cmath>

namespace service {

// The clock is kept by pointer and read on each fetch, so it must outlive the source.
RecordedSource::RecordedSource(const platform::Clock &clock, std::vector<Forecast> recordings)
    : m_clock(&clock),
      m_recordings(std::move(recordings))
{ }

std::optional<RecordedSource> RecordedSource::load(
    const QString &folder, const platform::Clock &clock, QString *error)
{
    const QDir dir(folder);
    const QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    std::vector<Forecast> recordings;
    for (const QString &name : names) {
        QFile file(dir.filePath(name));
        QString problem = QStringLiteral("cannot be read");
        std::optional<Forecast> forecast;
        // The size is checked before reading, so an oversized file is never loaded; it is reported
        // with the default text, as one that cannot be opened is.
        if (file.open(QIODevice::ReadOnly) && file.size() <= OpenMeteoParser::MAX_BYTES)
            forecast = OpenMeteoParser::parse(file.readAll(), &problem);
        if (!forecast || forecast->hourly.empty()) {
            *error = QStringLiteral("recording %1: %2").arg(file.fileName(), problem);
            return std::nullopt;
        }
        recordings.push_back(std::move(*forecast));
    }
    if (recordings.empty()) {
        *error = QStringLiteral("no recordings (*.json) in %1").arg(folder);
        return std::nullopt;
    }
    return RecordedSource(clock, std::move(recordings));
}

const Forecast &RecordedSource::nearest(double latitude) const
{
    const Forecast *best = &m_recordings.front();
    for (const Forecast &recording : m_recordings) {
        // Strictly nearer, so the earlier file wins a tie: for a city at 55 with recordings at 50
        // and 60, the one that sorts first is used.
        if (std::abs(recording.latitude - latitude) < std::abs(best->latitude - latitude))
            best = &recording;
    }
    return *best;
}

FetchResult RecordedSource::fetch(const City &city)
{
    // A copy, so that the shifts below do not add up in the stored recording from call to call.
    Forecast forecast = nearest(city.latitude);
    forecast.latitude = city.latitude;
    forecast.longitude = city.longitude;
    forecast.recorded = true;
    const QTimeZone zone = zoneNamed(city.timezone);
    // A zone that is not valid leaves the recording's own in place.
    if (zone.isValid())
        forecast.zone = zone;
    // Must follow the choice of zone, since the date can differ between zones at the same instant.
    const QDate today = m_clock->now().toTimeZone(forecast.zone).date();
    // If the first hour is of 15 January and today is the 20th, everything moves by 5 days; the
    // shift is negative when the recording lies ahead of the clock. The same number moves hours,
    // current weather and days, which keeps them in step.
    const qint64 shift = forecast.hourly.front().time.date().daysTo(today);
    for (auto *hours : {&forecast.hourly, &forecast.hoursLivedAgain}) {
        for (WeatherSample &sample : *hours)
            sample.time = sample.time.addDays(shift);
    }
    if (forecast.current)
        forecast.current->time = forecast.current->time.addDays(shift);
    for (DailySample &day : forecast.daily) {
        day.date = day.date.addDays(shift);
        day.sunrise = day.sunrise.addDays(shift);
        day.sunset = day.sunset.addDays(shift);
    }
    return {std::move(forecast), FetchResult::Failure::None, {}};
}

} // namespace service
