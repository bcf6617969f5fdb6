/*
 * Feeds WeekReply::parse the sample reply and many damaged or odd bodies, and checks what is kept
 * and what is refused. A refusal gives no reply and a text with the reason, while an empty or
 * partly unknown body still gives a reply with fewer days and hours. The last tests follow single
 * values further, through wallClock, Reading::number and WeekTexts::dayLine, where a value out of
 * bounds turns into a missing one.
 */
#include "host/week/WeekReply.h"
#include "WeekFixture.h"
#include "host/week/WeekTexts.h"
#include "view/weather/Reading.h"

#include <gtest/gtest.h>

namespace {

using host::WeekReply;

// The default root carries a city, so a test names root attributes only when they matter to it.
QByteArray week(const QByteArray &inside, const QByteArray &root = "city=\"Пермь\"")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><week " + root + ">" + inside + "</week>";
}

QByteArray repeated(const QByteArray &element, int times)
{
    QByteArray all;
    for (int i = 0; i < times; ++i)
        all += element;
    return all;
}

TEST(WeekReply, TheSampleReadsWhole)
{
    const auto reply = WeekReply::parse(weektest::sampleReply());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city(), QStringLiteral("Санкт-Петербург"));
    EXPECT_FALSE(reply->recorded());
    EXPECT_FALSE(reply->stale());
    EXPECT_EQ(reply->fetched(), QDateTime(QDate(2026, 12, 16), QTime(11, 25), Qt::UTC));
    // The place's wall time is held in a QDateTime marked UTC, so it reads 14:25 beside the true
    // UTC moment 11:25 of the fetch, and this machine's zone cannot shift it.
    EXPECT_EQ(reply->now(), QDateTime(QDate(2026, 12, 16), QTime(14, 25), Qt::UTC));
    ASSERT_EQ(reply->days().size(), 7);
    ASSERT_EQ(reply->hours().size(), 48);
    EXPECT_EQ(
        reply->days().first().attribute(QStringLiteral("desc")), QStringLiteral("небольшой снег"));
    EXPECT_EQ(reply->hours().last().attribute(QStringLiteral("time")),
        QStringLiteral("2026-12-18T13:00:00"));
}

// What a reader keeps of each body: days, hours, and a refusal's start.
TEST(WeekReply, SurvivesWhateverComes)
{
    const QByteArray day = "<day date=\"2026-12-16\" temp_max=\"1\" temp_min=\"-1\"/>";
    const QByteArray hour = "<hour time=\"2026-12-16T14:00:00\" temp=\"1\"/>";
    // A null refusal means that the body must be accepted. The short body ends at byte 90, inside
    // the first day's tag. Among unknown elements a day with strange attributes still counts, but
    // the hour inside the extra element does not, which leaves 2 days and 1 hour. Of 40 days and
    // 300 hours only the allowed maximum is kept.
    const struct {
        const char *what;
        QByteArray body;
        int days;
        int hours;
        const char *refusal;
    } cases[] = {
        {"empty body", "", 0, 0, nullptr},
        {"text without markup", "Service Unavailable", 0, 0, nullptr},
        {"a page, not a week", "<html><body>502</body></html>", 0, 0,
            "not a week: the root is <html>"},
        {"the forecast's reply", "<forecast ver=\"2\"/>", 0, 0, "not a week"},
        {"binary garbage", QByteArray("<\x01\xff\xfe<<>>&&;"), 0, 0, "not well-formed"},
        {"cut short", week(day + hour).left(90), 0, 0, "not well-formed"},
        {"entities", "<!DOCTYPE week [<!ENTITY a \"aaaa\">]><week>&a;</week>", 0, 0,
            "the document declares entities"},
        {"unknown elements and attributes",
            week("<note/>" + day + "<day x=\"1\"><sub/></day>" + "<extra><hour/></extra>" + hour),
            2, 1, nullptr},
        {"too many days and hours", week(repeated(day, 40) + repeated(hour, 300)),
            WeekReply::MAX_DAYS, WeekReply::MAX_HOURS, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString refusal;
        const auto reply = WeekReply::parse(c.body, &refusal);
        if (c.refusal) {
            EXPECT_FALSE(reply);
            // Only the start is compared, since some reasons go on with details.
            EXPECT_TRUE(refusal.startsWith(QString::fromUtf8(c.refusal))) << refusal.toStdString();
            continue;
        }
        ASSERT_TRUE(reply) << refusal.toStdString();
        EXPECT_EQ(reply->days().size(), c.days);
        EXPECT_EQ(reply->hours().size(), c.hours);
    }
}

TEST(WeekReply, HugeValuesAreCutAndTimesReadOnlyAsWritten)
{
    // Half a mebibyte in a single value; the reply keeps its first 256 characters.
    const QByteArray huge(1 << 19, 'x');
    const auto reply = WeekReply::parse(week("<day desc=\"" + huge + "\"/>",
        "city=\"" + huge + "\" fetched=\"2026-12-16 11:25\" now=\"2026-12-16T14:25:00+03:00\""));
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city().size(), 256);
    EXPECT_EQ(reply->days().first().attribute(QStringLiteral("desc")).size(), 256);
    // A space in place of the T is enough to make the time invalid.
    EXPECT_FALSE(reply->fetched().isValid());
    EXPECT_FALSE(reply->now().isValid()) << "a zone is not the place's clock";
    // Nothing carries over here, unlike in Utils::parseDate: hour 24 is refused instead of
    // becoming the next day.
    for (const char *outOfRange : {"2026-02-30T10:00:00", "2026-12-16T24:00", "2026-12-16T14:60",
             "2026-12-16T14:00:60", "0000-12-16T14:00", "2026-00-16T14:00"})
        EXPECT_FALSE(WeekReply::wallClock(QString::fromLatin1(outOfRange)).isValid()) << outOfRange;
    EXPECT_EQ(WeekReply::wallClock(QStringLiteral("2026-03-29T02:30")),
        QDateTime(QDate(2026, 3, 29), QTime(2, 30), Qt::UTC))
        << "an hour this machine's clock skips is still the place's";
}

TEST(WeekReply, NumbersBeyondTheirBoundsAreShownAsMissing)
{
    const auto reply = WeekReply::parse(
        week("<day date=\"2025-12-20\" desc=\"снег\" temp_max=\"1e9\" temp_min=\"nan\" "
             "precip_chance=\"160\" precip=\"-3\" wind_speed=\"inf\" wind_dir=\"400\"/>"));
    ASSERT_TRUE(reply);
    // The date and the description are good, so the line is still built, with a dash for each
    // number that was refused.
    EXPECT_EQ(host::WeekTexts::dayLine(reply->days().first()),
        QStringLiteral("суббота, 20 декабря: снег, от — до —°, осадки —, — мм, ветер — м/с"));
    // The line does not show wind_dir, so each attribute is also read by itself.
    for (const char *name :
        {"temp_max", "temp_min", "precip_chance", "precip", "wind_speed", "wind_dir"})
        EXPECT_FALSE(weather::Reading::number(reply->days().first(), QString::fromLatin1(name)))
            << name;
}

} // namespace
