/*
 * Checks the sentences made from days and hours, and the series of hours that a chart is drawn
 * from. Periods are built straight from attribute pairs, without parsing XML, so each case states
 * just the attributes it needs. The texts cover rounding, signs and dashes for missing values; the
 * series covers night spans, the mark for the present and the choice of temperature labels.
 */
#include "host/week/WeekTexts.h"
#include "host/week/HourSeries.h"
#include "host/week/WeekReply.h"

#include <gtest/gtest.h>

namespace {

using host::HourSeries;
using weather::Period;

// Values are read as UTF-8 because descriptions are Cyrillic; the names are plain ASCII.
Period period(std::initializer_list<std::pair<const char *, const char *>> values)
{
    QHash<QString, QString> attributes;
    for (const auto &[name, value] : values)
        attributes.insert(QString::fromLatin1(name), QString::fromUtf8(value));
    return Period(attributes);
}

// The chance is fixed at 60, which is where the 60 % in the summaries comes from.
Period hour(const char *time, const char *temp, const char *precip = "0.0")
{
    return period({{"time", time}, {"temp", temp}, {"precip", precip}, {"precip_chance", "60"}});
}

TEST(WeekTexts, ADayIsReadAsOneLine)
{
    // Temperatures are rounded to whole degrees: 24.6 gives +25 and 0.4 gives 0 without a sign.
    // Rain and wind keep one decimal if it is not zero: 1.46 gives 1,5, but 0.04 gives 0. A date
    // in another form yields an empty line, even with a description present.
    const struct {
        Period day;
        const char *line;
    } cases[] = {
        {period({{"date", "2025-12-20"}, {"desc", "снег"}, {"temp_max", "-3"}, {"temp_min", "-8"},
             {"precip_chance", "60"}, {"precip", "2.0"}, {"wind_speed", "5"}}),
            "суббота, 20 декабря: снег, от −8 до −3°, осадки 60 %, 2 мм, ветер 5 м/с"},
        {period(
             {{"date", "2026-06-01"}, {"desc", " ясно "}, {"temp_max", "24.6"}, {"temp_min", "0.4"},
                 {"precip_chance", "0"}, {"precip", "0.04"}, {"wind_speed", "3.25"}}),
            "понедельник, 1 июня: ясно, от 0 до +25°, осадки 0 %, 0 мм, ветер 3,3 м/с"},
        {period({{"date", "2026-12-16"}, {"temp_max", "1"}, {"precip", "1.46"}}),
            "среда, 16 декабря: —, от — до +1°, осадки —, 1,5 мм, ветер — м/с"},
        {period({{"date", "16.12.2026"}, {"desc", "снег"}}), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(host::WeekTexts::dayLine(c.day).toStdString(), c.line);
}

TEST(WeekTexts, TheHoursAreSummedUpWithWhenPrecipitationStarts)
{
    const QDate today(2026, 12, 16);
    // An amount of 0.05 does not yet count as precipitation, so the second case starts with the
    // 0.4 at midnight. The number of hours is the length of the list, not the time it spans: two
    // entries a day and a half apart still read as 2.
    const struct {
        QList<Period> hours;
        const char *summary;
    } cases[] = {
        {{hour("2026-12-16T22:00:00", "-9.6"), hour("2026-12-16T23:00:00", "-2.4")},
            "Ближайшие 2 ч: от −10 до −2°, без осадков"},
        {{hour("2026-12-16T23:00:00", "1", "0.05"), hour("2026-12-17T00:00:00", "3", "0.4")},
            "Ближайшие 2 ч: от +1 до +3°, осадки завтра с 00:00, вероятность до 60 %"},
        {{hour("2026-12-16T15:00:00", "x", "0.2")},
            "Ближайшие 1 ч: от — до —°, осадки сегодня с 15:00, вероятность до 60 %"},
        {{hour("2026-12-16T15:00:00", "0"), hour("2026-12-18T03:00:00", "0", "1")},
            "Ближайшие 2 ч: от 0 до 0°, осадки 18 декабря с 03:00, вероятность до 60 %"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(host::WeekTexts::hoursSummary(c.hours, today).toStdString(), c.summary);
}

TEST(HourSeries, NightIsShadedFromSunsetToSunriseAndNowMarked)
{
    const QList<Period> days {period({{"date", "2026-12-16"}, {"sunrise", "2026-12-16T10:58:00"},
        {"sunset", "2026-12-16T15:51:00"}})};
    const QList<Period> hours {hour("2026-12-16T10:00:00", "1"), hour("2026-12-16T12:00:00", "1"),
        hour("2026-12-16T15:00:00", "1"), hour("2026-12-16T16:00:00", "1"),
        hour("2026-12-17T10:00:00", "1")};
    const HourSeries series
        = HourSeries::of(hours, days, QDateTime(QDate(2026, 12, 16), QTime(10, 30), Qt::UTC));
    using Night = QList<std::pair<double, double>>;
    ASSERT_EQ(series.hours.size(), 5);
    // Spans are fractions of their own hour. Sunrise at 10:58 leaves the first 58 of 60 minutes
    // dark, and sunset at 15:51 darkens the hour from 51/60 to its end.
    EXPECT_EQ(series.hours.at(0).night, (Night {{0.0, 58 / 60.0}}));
    EXPECT_EQ(series.hours.at(1).night, Night {});
    EXPECT_EQ(series.hours.at(2).night, (Night {{51 / 60.0, 1.0}}));
    EXPECT_EQ(series.hours.at(3).night, (Night {{0.0, 1.0}}));
    EXPECT_EQ(series.hours.at(4).night, Night {}) << "a day not listed has no night drawn";
    ASSERT_TRUE(series.now);
    // The mark is counted in hours from the start of the list: 10:30 lies halfway through entry 0.
    EXPECT_DOUBLE_EQ(*series.now, 0.5);
    // This moment is later than the last listed hour, so there is no mark.
    EXPECT_FALSE(
        HourSeries::of(hours, days, QDateTime(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC)).now);
}

TEST(HourSeries, TemperatureIsLabelledWhereItTurns)
{
    // The three equal values at 2 to 4 form one peak, labelled at its middle, 3. The unreadable
    // value at 6 is passed over, and the low is found at 7.
    const char *const temperatures[] = {"1", "2", "3", "3", "3", "2", "x", "0", "1", "5", "4"};
    QList<Period> hours;
    for (const char *temperature : temperatures)
        hours << hour("2026-12-16T10:00:00", temperature);
    const HourSeries series = HourSeries::of(hours, {}, {});
    EXPECT_EQ(series.turns(1), (QList<int> {0, 3, 7, 9, 10}));
    // A wider spacing drops the peak at 9, which is 2 from the label at 7 and 1 from the last; the
    // two ends stay labelled.
    EXPECT_EQ(series.turns(3), (QList<int> {0, 3, 7, 10}));
}

} // namespace
