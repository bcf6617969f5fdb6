/*
 * Checks conditionForWmoCode from both sides: the codes in a table must give the listed icons and
 * description, and other codes must give nothing. The first test walks kTable and compares the day
 * icon, the night icon and the text of each row. The second counts the hits over a wide range of
 * codes and compares that count with the table's size, so a code added to the mapping needs a row
 * here too.
 */
#include "service/WmoCondition.h"

#include <QStringList>

#include <gtest/gtest.h>

using service::conditionForWmoCode;

namespace {

struct Expected {
    int code;
    const char *dayIcon;
    const char *nightIcon;
    const char *description;
};

// Every code the weather source sends, by day and by night.
const Expected kTable[] = {
    {0, "sun", "moon", "ясно"},
    {1, "sun_cloud", "moon_cloud", "малооблачно"},
    {2, "sun_cloud", "moon_cloud", "переменная облачность"},
    {3, "cloud", "cloud", "пасмурно"},
    {45, "cloud", "cloud", "туман"},
    {48, "cloud", "cloud", "туман, изморозь"},
    {51, "cloud_rain", "cloud_rain", "слабая морось"},
    {53, "cloud_rain", "cloud_rain", "морось"},
    {55, "cloud_rain", "cloud_rain", "сильная морось"},
    {56, "cloud_rain", "cloud_rain", "ледяная морось"},
    {57, "cloud_rain", "cloud_rain", "сильная ледяная морось"},
    {61, "cloud_rain", "cloud_rain", "небольшой дождь"},
    {63, "cloud_rain", "cloud_rain", "дождь"},
    {65, "cloud_rain", "cloud_rain", "сильный дождь"},
    {66, "cloud_rain", "cloud_rain", "ледяной дождь"},
    {67, "cloud_rain", "cloud_rain", "сильный ледяной дождь"},
    {71, "cloud_snow", "cloud_snow", "небольшой снег"},
    {73, "cloud_snow", "cloud_snow", "снег"},
    {75, "cloud_snow", "cloud_snow", "сильный снег"},
    {77, "cloud_snow", "cloud_snow", "снежные зёрна"},
    {80, "sun_cloud_rain", "moon_cloud_rain", "небольшой ливень"},
    {81, "sun_cloud_rain", "moon_cloud_rain", "ливень"},
    {82, "sun_cloud_rain", "moon_cloud_rain", "сильный ливень"},
    {85, "sun_cloud_snow", "moon_cloud_snow", "небольшой снегопад"},
    {86, "sun_cloud_snow", "moon_cloud_snow", "сильный снегопад"},
    {95, "sun_cloud_thunder", "moon_cloud_thunder", "гроза"},
    {96, "cloud_thunder", "cloud_thunder", "гроза с градом"},
    {99, "cloud_thunder", "cloud_thunder", "сильная гроза с градом"},
};

// The icon names a condition may use, written apart from kTable: a misspelt icon copied into both
// the mapping and the table would still fail the contains checks.
const QStringList kIconCodes {QStringLiteral("sun"), QStringLiteral("sun_cloud"),
    QStringLiteral("sun_cloud_rain"), QStringLiteral("sun_cloud_snow"),
    QStringLiteral("sun_cloud_thunder"), QStringLiteral("cloud"), QStringLiteral("cloud_rain"),
    QStringLiteral("cloud_snow"), QStringLiteral("cloud_thunder"), QStringLiteral("moon"),
    QStringLiteral("moon_cloud"), QStringLiteral("moon_cloud_rain"),
    QStringLiteral("moon_cloud_snow"), QStringLiteral("moon_cloud_thunder")};

} // namespace

TEST(WmoCondition, MapsEveryCodeByDayAndNight)
{
    for (const Expected &expected : kTable) {
        SCOPED_TRACE(expected.code);
        const auto condition = conditionForWmoCode(expected.code);
        // Has to be an ASSERT: the lines below dereference the result, which is empty for an
        // unknown code.
        ASSERT_TRUE(condition);
        EXPECT_EQ(condition->icon(true), QLatin1String(expected.dayIcon));
        EXPECT_EQ(condition->icon(false), QLatin1String(expected.nightIcon));
        EXPECT_EQ(condition->description, QString::fromUtf8(expected.description));
        EXPECT_TRUE(kIconCodes.contains(condition->icon(true)));
        EXPECT_TRUE(kIconCodes.contains(condition->icon(false)));
    }
}

TEST(WmoCondition, OtherCodesHaveNoCondition)
{
    int known = 0;
    for (int code = -5; code <= 300; ++code)
        known += conditionForWmoCode(code) ? 1 : 0;
    // The first test finds all 28 rows, so 28 hits between -5 and 300 leave no room for an
    // unlisted code. A repeated row in the table would break the count.
    EXPECT_EQ(known, static_cast<int>(std::size(kTable)));
}
