/*
 * Checks how the origin of a forecast, its source, place, time, age and chance of rain, appears in
 * the tray. The payload goes in through the view's weather call; the hint and the tray number
 * change at once, and the balloon follows with the next minute's tick. The last test reads the
 * origin directly from a list of items. Times arrive in UTC and are shown in local time, three
 * hours later.
 */
#include "HostRig.h"
#include "host/ForecastOrigin.h"
#include "host/TrayTexts.h"

#include <gtest/gtest.h>

namespace hosttest {
namespace {

using host::ForecastOrigin;

// The test main runs in Moscow time (UTC+3); the day is 16 December 2026.
const QDateTime kAfternoon(QDate(2026, 12, 16), QTime(14, 30));

// A payload as the view sends it: condition, temperature, description, then
// source, place, fetch time, stale mark and chance of precipitation.
QString payload(const char *source, const char *fetched, const char *stale, const char *chance)
{
    return QStringLiteral("|cloud_rain|,|+2°|,|Дождь|,|%1|,|Москва|,|%2|,|%3|,|%4|")
        .arg(QLatin1String(source), QLatin1String(fetched), QLatin1String(stale),
            QLatin1String(chance));
}

class TrayOrigin : public testing::Test {
protected:
    TrayOrigin()
    {
        rig.set("city", 27612);
        // Small mode with a one-minute interval: each minute the clock advances brings one
        // balloon.
        rig.set("window", 1);
        rig.set("update", 1);
        // Fixed before the start, because the second line depends on today's date: a time from
        // another day is shown with its date.
        rig.clock.setNow(kAfternoon);
        rig.start();
    }
    void weather(const QString &text) { rig.viewCalls(QStringLiteral("weather"), {text}); }

    HostRig rig;
};

TEST_F(TrayOrigin, HintBalloonAndTrayNumberSayWhereAndWhenTheDataAreFrom)
{
    // 11:05 UTC reads 14:05, and 20:10 UTC of the day before reads 15.12 23:10. The chance of
    // precipitation appears from 30 on: 29 is left out, 30 is shown. Recorded data show neither
    // place nor time and leave the tray number empty, so that they do not pass for current
    // weather. An unreadable time or chance is left out and the rest of the line stays.
    const struct {
        const char *name;
        QString payload;
        const char *secondLine; // nullptr: the hint is the summary alone
        const char *trayTemperature;
    } cases[] = {
        {"live", payload("live", "2026-12-16T11:05:00Z", "0", "10"), "Москва, 14:05", "+2°"},
        {"live with rain likely", payload("live", "2026-12-16T11:05:00Z", "0", "80"),
            "Москва, 14:05, осадки 80%", "+2°"},
        {"stale", payload("live", "2026-12-16T08:40:00Z", "1", "29"), "Москва, данные от 11:40",
            "+2°"},
        {"stale from yesterday", payload("live", "2026-12-15T20:10:00Z", "1", "30"),
            "Москва, данные от 15.12 23:10, осадки 30%", "+2°"},
        {"recorded", payload("recorded", "2026-12-16T11:05:00Z", "0", "0"),
            "Демонстрационные данные", ""},
        {"recorded with snow likely", payload("recorded", "", "0", "100"),
            "Демонстрационные данные, осадки 100%", ""},
        {"a service that does not say", payload("", "", "0", ""), "Москва", "+2°"},
        {"an unreadable time and chance", payload("live", "вчера", "1", "много"), "Москва", "+2°"},
        {"an older view's three items", QStringLiteral("|cloud_rain|,|+2°|,|Дождь|"), nullptr,
            "+2°"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        weather(c.payload);
        const QString expected = c.secondLine
            ? QStringLiteral("Дождь, +2°\n") + QString::fromUtf8(c.secondLine)
            : QStringLiteral("Дождь, +2°");
        EXPECT_EQ(rig.tray.hint(), expected);
        EXPECT_EQ(rig.tray.temperature(), QString::fromUtf8(c.trayTemperature));
        EXPECT_EQ(rig.tray.picture(), 3) << "the condition picture stays";
        // Emptied so that the one balloon counted below belongs to this case. The nine cases move
        // the clock by nine minutes in all, which stays within the same day.
        rig.tray.balloons.clear();
        rig.clock.advance(60000);
        ASSERT_EQ(rig.tray.balloons.size(), 1);
        EXPECT_EQ(rig.tray.balloons.first().text, expected) << "the small mode's notification";
    }
}

TEST_F(TrayOrigin, ALongDescriptionIsShortenedSoThatTheSecondLineStaysWhole)
{
    const QString description(300, u'ю');
    weather(QStringLiteral("|cloud|,|-3°|,|%1|,|recorded|,|Москва|,||,|0|,||").arg(description));
    const QString below = QStringLiteral("\nДемонстрационные данные");
    // The second line takes 24 characters with its line break, so 103 of the description remain in
    // the hint and 231 in the balloon. The temperature, at the end of the first line, is cut away.
    EXPECT_EQ(rig.tray.hint(), description.left(127 - below.size()) + below);
    rig.clock.advance(60000);
    ASSERT_EQ(rig.tray.balloons.size(), 1);
    EXPECT_EQ(rig.tray.balloons.first().text, description.left(255 - below.size()) + below);

    // A second line longer than the limit by itself is cut like any text.
    const QString place(200, u'я');
    weather(QStringLiteral("|cloud|,|-3°|,|Ясно|,|live|,|%1|,||,|0|,||").arg(place));
    // The first line and its break take 10 characters, which leaves 117 of the 200 letters of the
    // place.
    EXPECT_EQ(rig.tray.hint(), (QStringLiteral("Ясно, -3°\n") + place).left(127));
}

TEST(ForecastOrigin, ReadsTheItemsAfterTheFirstThree)
{
    // The place is given with outer spaces and a line break inside; both must be tidied to single
    // spaces, or the break would add a line to the hint.
    const ForecastOrigin origin
        = ForecastOrigin::fromItems({QStringLiteral("sun"), QStringLiteral("+5°"),
            QStringLiteral("Ясно"), QStringLiteral("live"), QStringLiteral(" Нижний\n Новгород "),
            QStringLiteral("2026-12-16T11:05:00Z"), QStringLiteral("1"), QStringLiteral("45")});
    EXPECT_FALSE(origin.recorded);
    EXPECT_EQ(origin.place, QStringLiteral("Нижний Новгород"));
    EXPECT_EQ(origin.fetched, QDateTime(QDate(2026, 12, 16), QTime(11, 5), Qt::UTC));
    EXPECT_TRUE(origin.stale);
    EXPECT_EQ(origin.precipitationChance, 45);
    // A time without a zone is UTC, as the service writes it.
    EXPECT_EQ(ForecastOrigin::fromItems({{}, {}, {}, {}, {}, QStringLiteral("2026-12-16T11:05:00")})
                  .line(kAfternoon),
        QStringLiteral("14:05"));
    // Without items the line is empty, which leaves the hint with the summary alone.
    EXPECT_EQ(ForecastOrigin::fromItems({}).line(kAfternoon), QString());
}

} // namespace
} // namespace hosttest
