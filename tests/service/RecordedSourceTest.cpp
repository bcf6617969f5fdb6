/*
 * Loads folders of recorded forecasts and fetches cities from them under a virtual clock. The
 * built-in recordings are fetched hour by hour and passed on to the reply builder, while temporary
 * folders hold altered or broken recordings to show how one is picked and how loading fails.
 * Loading reports failure through an empty result and an error text.
 */
#include "service/RecordedSource.h"
#include "service/ForecastReplyBuilder.h"
#include "service/ServiceResources.h"

#include "ServiceTestSupport.h"

#include "platform/VirtualClock.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using service::RecordedSource;

namespace {

RecordedSource builtIn(const platform::Clock &clock)
{
    QString error;
    auto source = RecordedSource::load(
        service::resourceRoot() + QStringLiteral("/recordings"), clock, &error);
    EXPECT_TRUE(source) << error.toStdString();
    return std::move(*source);
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    // ASSERT_TRUE returns from the function it stands in, so it needs a void function; the calling
    // test carries on after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

TEST(RecordedSource, EveryCityGetsAFullReplyAtEveryHourOfItsDay)
{
    const service::Catalogue catalogue = servicetest::fixtureCatalogue();
    // New York moves to summer time within these two days.
    platform::VirtualClock clock(QDateTime(QDate(2027, 3, 14), QTime(0, 30)));
    RecordedSource source = builtIn(clock);
    EXPECT_EQ(source.size(), 6);
    // Two days in steps of an hour cross midnight in each city's zone, whatever its offset, so
    // replies are also built late in the city's day.
    for (int hour = 0; hour < 48; ++hour) {
        for (qint64 id : {servicetest::kMoscow, servicetest::kAuckland, servicetest::kWashington}) {
            const service::City &city = *catalogue.find(id);
            const auto fetched = source.fetch(city);
            ASSERT_TRUE(fetched.forecast);
            EXPECT_EQ(fetched.forecast->zone.id(), city.timezone);
            const auto reply = service::ForecastReplyBuilder::build(
                *fetched.forecast, clock.now(), {}, city.name);
            ASSERT_TRUE(reply) << city.timezone.toStdString() << " at " << hour;
            const QDateTime wallNow
                = service::ForecastReplyBuilder::wallClock(*fetched.forecast, clock.now());
            const qint64 age = reply->periods[0].time.secsTo(wallNow);
            // The first period may start up to 15 minutes ahead of the city's wall clock or less
            // than an hour behind it: at 00:30 a period of 00:00 has age 1800 and passes.
            EXPECT_TRUE(age >= -15 * 60 && age < 3600) << age;
        }
        clock.advance(3600 * 1000);
    }
}

TEST(RecordedSource, CityGetsTheRecordingNearestItsLatitude)
{
    QTemporaryDir dir;
    QFile auckland(servicetest::fixture(QStringLiteral("recordings/auckland.json")));
    ASSERT_TRUE(auckland.open(QIODevice::ReadOnly));
    QJsonObject root = QJsonDocument::fromJson(auckland.readAll()).object();
    writeFile(dir.filePath(QStringLiteral("a-south.json")), QJsonDocument(root).toJson());
    // The copy differs only in latitude and current temperature, so the temperature of a fetched
    // forecast tells which file it came from.
    root[QStringLiteral("latitude")] = 60.0;
    QJsonObject current = root[QStringLiteral("current")].toObject();
    current[QStringLiteral("temperature_2m")] = -20.0;
    // toObject() returned a copy, so the change has to be put back into the root.
    root[QStringLiteral("current")] = current;
    writeFile(dir.filePath(QStringLiteral("b-north.json")), QJsonDocument(root).toJson());

    platform::VirtualClock clock; // 16 December, 12:00 in Moscow: 22:00 in Auckland
    QString error;
    auto source = RecordedSource::load(dir.path(), clock, &error);
    ASSERT_TRUE(source) << error.toStdString();
    const service::Catalogue catalogue = servicetest::fixtureCatalogue();
    const auto north = source->fetch(*catalogue.find(servicetest::kMoscow));
    const auto south = source->fetch(*catalogue.find(servicetest::kAuckland));
    // Moscow at 55.75 is about 4 degrees from the copy's 60, far nearer than the southern
    // recording.
    EXPECT_DOUBLE_EQ(north.forecast->current->temperature, -20.0);
    EXPECT_DOUBLE_EQ(south.forecast->current->temperature, 15.5);
    // The forecast carries the city's own latitude, not the 60 of the chosen recording.
    EXPECT_DOUBLE_EQ(north.forecast->latitude, 55.7522);
    EXPECT_EQ(north.forecast->hourly.front().time.date(), QDate(2026, 12, 16));
}

TEST(RecordedSource, RefusesAFolderWithoutGoodRecordings)
{
    platform::VirtualClock clock;
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(RecordedSource::load(dir.path(), clock, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("no recordings")));
    // The JSON stops inside an array, so it cannot be parsed, and the error has to name the file.
    writeFile(dir.filePath(QStringLiteral("broken.json")), "{\"hourly\": [");
    EXPECT_FALSE(RecordedSource::load(dir.path(), clock, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("broken.json"))) << error.toStdString();
}
