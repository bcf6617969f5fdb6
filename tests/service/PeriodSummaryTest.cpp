/*
 * Checks how the hours of one part of the day are boiled down to a single sample. The helpers
 * build a span and a run of consecutive hours on one fixed date, and summariseDayPart() gets both.
 * Temperature depends on the part of the day, the weather code is the most severe one, and the
 * other readings are means; too few hours give no summary at all.
 */
#include "service/PeriodSummary.h"

#include <gtest/gtest.h>

using service::DayPart;
using service::WeatherSample;

namespace {

// Counts from midnight, so hour 24 is the next day's midnight, which a QTime could not express.
QDateTime at(int hour)
{
    return QDateTime(QDate(2026, 12, 17), QTime(0, 0), Qt::UTC).addSecs(hour * 3600);
}

service::DayPartSpan span(DayPart part, int startHour, int endHour)
{
    return {part, at(startHour), at(endHour)};
}

// Hours from `startHour` on with the given temperatures, codes and daylight.
std::vector<WeatherSample> hours(int startHour, const std::vector<double> &temperatures,
    const std::vector<int> &codes, const std::vector<bool> &daylight)
{
    // `codes` and `daylight` must be at least as long as `temperatures`, whose length sets the
    // number of hours. Humidity, pressure and wind rise by one each hour, so their means are easy
    // to work out.
    std::vector<WeatherSample> samples;
    for (size_t i = 0; i < temperatures.size(); ++i) {
        WeatherSample sample;
        sample.time = at(startHour + static_cast<int>(i));
        sample.temperature = temperatures[i];
        sample.weatherCode = codes[i];
        sample.isDay = daylight[i];
        sample.humidity = 60 + static_cast<double>(i);
        sample.pressure = 1000 + static_cast<double>(i);
        sample.windSpeed = static_cast<double>(i);
        samples.push_back(sample);
    }
    return samples;
}

} // namespace

TEST(PeriodSummary, TemperatureByPartOfTheDay)
{
    const auto night = hours(0, {3, -2, 1, 4}, {0, 0, 0, 0}, {false, false, false, false});
    // A night takes its lowest temperature; the mean would be 1.5.
    EXPECT_EQ(service::summariseDayPart(span(DayPart::Night, 0, 4), night)->temperature, -2);

    const auto day = hours(
        10, {5, 7, 9, 8, 8, 7, 6, 5, 5, 4}, std::vector<int>(10, 0), std::vector<bool>(10, true));
    // A day takes its highest.
    EXPECT_EQ(service::summariseDayPart(span(DayPart::Day, 10, 20), day)->temperature, 9);

    const auto morning
        = hours(4, {1, 2, 3, 4, 5, 6}, std::vector<int>(6, 0), std::vector<bool>(6, true));
    // A morning takes the mean, 21 / 6 = 3.5.
    EXPECT_DOUBLE_EQ(
        service::summariseDayPart(span(DayPart::Morning, 4, 10), morning)->temperature, 3.5);
}

TEST(PeriodSummary, MostSevereWeatherAndMeans)
{
    const auto evening = hours(20, {10, 10, 10, 10}, {3, 95, 2, 61}, {true, true, false, false});
    const auto summary = service::summariseDayPart(span(DayPart::Evening, 20, 24), evening);
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->weatherCode, 95);
    EXPECT_TRUE(summary->isDay) << "two of four hours in daylight count as day";
    // The mean of 60, 61, 62 and 63; pressure and wind follow the same steps.
    EXPECT_DOUBLE_EQ(summary->humidity, 61.5);
    EXPECT_DOUBLE_EQ(summary->pressure, 1001.5);
    EXPECT_DOUBLE_EQ(summary->windSpeed, 1.5);
    // The summary carries the start of the span as its time.
    EXPECT_EQ(summary->time, at(20));

    const auto mostlyNight = hours(20, {1, 1, 1, 1}, {0, 0, 0, 0}, {true, false, false, false});
    EXPECT_FALSE(service::summariseDayPart(span(DayPart::Evening, 20, 24), mostlyNight)->isDay);
}

TEST(PeriodSummary, TooFewHoursGiveNothing)
{
    // Five hours of a ten-hour day are just enough; with one fewer there is no summary.
    auto day = hours(10, {1, 2, 3, 4, 5}, std::vector<int>(5, 0), std::vector<bool>(5, true));
    EXPECT_TRUE(service::summariseDayPart(span(DayPart::Day, 10, 20), day)) << "half is enough";
    day.pop_back();
    EXPECT_FALSE(service::summariseDayPart(span(DayPart::Day, 10, 20), day));
    EXPECT_FALSE(service::summariseDayPart(span(DayPart::Night, 0, 4), {}));
    // Hours of other parts never count.
    EXPECT_FALSE(service::summariseDayPart(span(DayPart::Night, 0, 4),
        hours(4, {1, 1, 1, 1}, {0, 0, 0, 0}, {true, true, true, true})));
}
