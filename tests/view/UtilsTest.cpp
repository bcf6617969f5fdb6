/*
 * Checks the text and date helpers of the weather view against tables of inputs and expected
 * results. Most tables walk along an edge: the minute before and at a change of the part of the
 * day, midnight on the clock, a day past the end of its month, an hour that a clock change skips.
 * Dates are built in the machine's local time, as parseDate gives them, and "today" comes from a
 * VirtualClock that a test moves by hand. The later tests feed one parsed date through the other
 * helpers, so that an invalid date is followed to the empty names it must give.
 */
#include "view/weather/Utils.h"
#include "LogCapture.h"
#include "platform/VirtualClock.h"

#include <gtest/gtest.h>

#include <ctime>

using weather::Utils;

namespace {

// Qt::LocalTime ties the result to the time zone in force at the call, so under a LocalZone this
// must run after the zone is switched.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

TEST(Utils, FormatTemp)
{
    // Zero carries no sign, while a value above it gets an explicit plus.
    const std::pair<int, const char *> cases[]
            = {{12, "+12°"}, {1, "+1°"}, {0, "0°"}, {-1, "-1°"}, {-15, "-15°"}};
    for (const auto &[value, text] : cases)
        EXPECT_EQ(Utils::formatTemp(value), QString::fromUtf8(text)) << value;
}

TEST(Utils, TimeFormat)
{
    // Seconds are dropped, not rounded: 07:05:59 stays 07:05.
    EXPECT_EQ(Utils::timeFormat(at(2013, 1, 5, 7, 5, 59)), QStringLiteral("07:05"));
    EXPECT_EQ(Utils::timeFormat(at(2013, 1, 5, 0, 0)), QStringLiteral("00:00"));
    EXPECT_EQ(Utils::timeFormat(at(2013, 1, 5, 12, 30)), QStringLiteral("12:30"));
}

TEST(Utils, PartOfTheDayAtItsBoundaries)
{
    // Each part begins on its full hour, at 0, 4, 10 and 20, and lasts through the minute before
    // the next: 3:59 is still night and 4:00 is morning.
    const std::tuple<int, int, int, const char *> cases[]
            = {{0, 0, Utils::NIGHT, "ночь"},     {3, 59, Utils::NIGHT, "ночь"},
               {4, 0, Utils::MORNING, "утро"},   {9, 59, Utils::MORNING, "утро"},
               {10, 0, Utils::DAY, "день"},      {19, 59, Utils::DAY, "день"},
               {20, 0, Utils::EVENING, "вечер"}, {23, 59, Utils::EVENING, "вечер"}};
    for (const auto &[hour, minute, period, name] : cases) {
        const QDateTime date = at(2013, 1, 5, hour, minute);
        EXPECT_EQ(Utils::getDayTime(date), period) << hour << ":" << minute;
        EXPECT_EQ(Utils::getStrDayTime(date), QString::fromUtf8(name)) << hour << ":" << minute;
    }
}

TEST(Utils, DayOfWeekIsTodayOnTheClocksDateElseTheWeekday)
{
    platform::VirtualClock clock(at(2026, 12, 13, 23, 59, 59)); // a Sunday, just before midnight
    // Dates are compared by calendar day, not by distance in time: with the clock at 23:59:59, the
    // midnight one second ahead is already Monday, while the midnight almost a day back is still
    // today.
    EXPECT_EQ(Utils::getDayOfWeek(at(2026, 12, 13, 0, 0), clock), QStringLiteral("сегодня"));
    EXPECT_EQ(Utils::getDayOfWeek(at(2026, 12, 13, 23, 59), clock), QStringLiteral("сегодня"));
    EXPECT_EQ(Utils::getDayOfWeek(at(2026, 12, 14, 0, 0), clock), QStringLiteral("понедельник"));
    EXPECT_EQ(Utils::getDayOfWeek(at(2026, 12, 12, 18, 0), clock), QStringLiteral("суббота"));

    clock.advance(1000); // midnight: Monday is today now
    EXPECT_EQ(Utils::getDayOfWeek(at(2026, 12, 14, 0, 0), clock), QStringLiteral("сегодня"));
    EXPECT_EQ(Utils::getDayOfWeek(at(2026, 12, 13, 12, 0), clock), QStringLiteral("воскресенье"));
}

TEST(Utils, WeekdayNamesAndAWrongNumber)
{
    EXPECT_EQ(Utils::getNameOfWeekday(0), QStringLiteral("воскресенье"));
    EXPECT_EQ(Utils::getNameOfWeekday(3), QStringLiteral("среда"));
    EXPECT_EQ(Utils::getNameOfWeekday(6), QStringLiteral("суббота"));
    for (int wrong : {7, -1}) {
        // A fresh capture for each number lets the comparison demand exactly one message per wrong
        // call.
        LogCapture log;
        EXPECT_TRUE(Utils::getNameOfWeekday(wrong).isEmpty());
        EXPECT_EQ(log.messages, QStringList{QStringLiteral("Error: wrong day of week")});
    }
}

TEST(Utils, ParseDateCarriesOverAsTheCalendarDoes)
{
    // Pieces outside their range are carried over instead of refused. Hour 24 of 31 December 2013
    // moves day, month and year on to 1 January 2014, and second -1 of 1 January 2013 goes back to
    // 23:59:59 of the year before.
    const std::pair<const char *, QDateTime> cases[]
            = {{"2013-01-05T00:00:00", at(2013, 1, 5)},
               {"2013-12-31T23:59:59", at(2013, 12, 31, 23, 59, 59)},
               {"2013-08-09T08:09:00", at(2013, 8, 9, 8, 9)},         // not octal
               {"2013-01-32T00:00:00", at(2013, 2, 1)},               // day 32 of January
               {"2013-13-01T00:00:00", at(2014, 1, 1)},               // month 13
               {"2013-03-00T12:00:00", at(2013, 2, 28, 12)},          // day 0
               {"2013-12-31T24:00:00", at(2014, 1, 1)},               // hour 24
               {"2013-01-01T00:00:-1", at(2012, 12, 31, 23, 59, 59)}, // a second back
               {"2013-01-05-99T10:00:00:99", at(2013, 1, 5, 10)}};    // further pieces ignored
    for (const auto &[text, expected] : cases) {
        const QDateTime parsed = Utils::parseDate(QString::fromLatin1(text));
        EXPECT_EQ(parsed, expected) << text;
        // Two QDateTime values are equal when they name the same moment, whatever their time spec,
        // so local time needs a check of its own.
        EXPECT_EQ(parsed.timeSpec(), Qt::LocalTime) << text;
    }
    EXPECT_EQ(Utils::getDayTime(Utils::parseDate(QStringLiteral("2013-01-05T00:00:00"))),
              Utils::NIGHT);
}

// Switches the process's local time zone for one test.
class LocalZone {
public:
    // The old value is read in the initializer, before the body overwrites the variable.
    explicit LocalZone(const char *zone) : m_saved(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        // Makes the C library read TZ again; setting the variable alone need not change the zone
        // it already holds.
        tzset();
    }
    ~LocalZone()
    {
        qputenv("TZ", m_saved);
        tzset();
    }

private:
    QByteArray m_saved;
};

TEST(Utils, ATimeAClockChangeSkipsIsTheFirstMomentAfterIt)
{
    struct Case {
        const char *zone;
        const char *text;
        const char *expected; // local date and time
        const char *partOfDay;
    };
    // Berlin's clocks go from 02:00 straight to 03:00 on 29 March, so 02:30 becomes 03:00, not
    // 03:30. In Santiago and Cairo the skipped hour starts at midnight, so the day begins at
    // 01:00. The last second before the gap stays as written, and so does 02:30 in October, which
    // occurs twice that night.
    const Case cases[] = {{"Europe/Berlin", "2026-03-29T02:30:00", "2026-03-29 03:00:00", "ночь"},
                          {"America/Santiago", "2026-09-06T00:00:00", "2026-09-06 01:00:00", "ночь"},
                          {"Africa/Cairo", "2026-04-24T00:00:00", "2026-04-24 01:00:00", "ночь"},
                          {"Africa/Cairo", "2026-04-23T23:59:59", "2026-04-23 23:59:59", "вечер"},
                          {"Europe/Berlin", "2026-10-25T02:30:00", "2026-10-25 02:30:00", "ночь"}};
    for (const Case &c : cases) {
        // The zone must be in force before the clock's start and the text are turned into local
        // times, and it lasts for this one round of the loop.
        const LocalZone zone(c.zone);
        platform::VirtualClock clock(at(2026, 1, 1, 12));
        const QDateTime parsed = Utils::parseDate(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.isValid()) << c.zone << " " << c.text;
        EXPECT_EQ(parsed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString(), c.expected)
                << c.zone << " " << c.text;
        EXPECT_EQ(Utils::getStrDayTime(parsed), QString::fromUtf8(c.partOfDay)) << c.text;
        EXPECT_FALSE(Utils::getDayOfWeek(parsed, clock).isEmpty()) << c.text;
    }
}

TEST(Utils, ADateNotInTheFormIsInvalidAndHasNoNames)
{
    platform::VirtualClock clock;
    // Near misses of the form: a missing piece, a space for the T, letters, a year too big for an
    // int, an exponent, a zone at the end. Unlike an out-of-range number, these are refused and
    // not carried over.
    for (const char *text :
         {"", "2013-01-05", "2013-01-05 10:00:00", "2013-01T10:00:00", "2013-01-05T10:00",
          "2013-aa-05T10:00:00", "T", "99999999999-01-01T00:00:00", "2013-01-05T1e3:00:00",
          "2013-01-05T10:00:00+03:00"}) {
        LogCapture log;
        const QDateTime parsed = Utils::parseDate(QString::fromLatin1(text));
        EXPECT_FALSE(parsed.isValid()) << text;
        EXPECT_EQ(Utils::getDayTime(parsed), Utils::NO_DAY_TIME) << text;
        EXPECT_TRUE(Utils::getStrDayTime(parsed).isEmpty()) << text;
        EXPECT_TRUE(Utils::getDayOfWeek(parsed, clock).isEmpty()) << text;
        // getNameOfWeekday logs a wrong number, so an empty log shows that no such number was
        // looked up for the invalid date.
        EXPECT_TRUE(log.messages.isEmpty()) << text;
    }
}

TEST(Utils, ExtremeNumbersInADateGiveADateOrNoneButNeverBreak)
{
    platform::VirtualClock clock;
    // These sit at the ends of the int range, where adding them to a date could overflow. Either
    // outcome is accepted, but both names must be present for a valid date and empty for an
    // invalid one.
    for (const char *text : {"2013-01-2147483647T00:00:00", "2013-2147483647-01T00:00:00",
                             "-2147483648-01-01T00:00:00", "0-0-0T0:0:0",
                             "2013-01-01T2147483647:2147483647:2147483647",
                             "2013-01-01T-2147483648:00:00"}) {
        const QDateTime parsed = Utils::parseDate(QString::fromLatin1(text));
        const QString day = Utils::getDayOfWeek(parsed, clock);
        EXPECT_EQ(day.isEmpty(), !parsed.isValid()) << text;
        EXPECT_EQ(Utils::getStrDayTime(parsed).isEmpty(), !parsed.isValid()) << text;
    }
}

} // namespace
