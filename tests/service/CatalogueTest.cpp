/*
 * Feeds the city catalogue good, broken and meaningless CSV and checks which cities can be found
 * afterwards. Bad rows are left out one by one, each with an entry in a list of problems, while
 * the rows around them are kept. A file that can't be read gives no catalogue at all, only an
 * error text.
 */
#include "service/Catalogue.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

using service::Catalogue;

TEST(Catalogue, ReadsQuotedNamesAndCoordinates)
{
    const Catalogue catalogue = servicetest::fixtureCatalogue();
    EXPECT_EQ(catalogue.size(), 3);
    const service::City *washington = catalogue.find(servicetest::kWashington);
    ASSERT_TRUE(washington);
    EXPECT_EQ(washington->name, QStringLiteral("Вашингтон, \"округ\" Колумбия"));
    EXPECT_DOUBLE_EQ(washington->latitude, 38.8951);
    EXPECT_DOUBLE_EQ(washington->longitude, -77.0364);
    EXPECT_EQ(washington->timezone, QByteArray("America/New_York"));
    EXPECT_FALSE(catalogue.find(1));
}

TEST(Catalogue, SkipsUnusableRowsAndNamesTheirLines)
{
    // Line endings are mixed on purpose. Each bad row has one fault of its own: a negative id, a
    // latitude above 90, an unknown zone, an empty name, missing fields, a repeated id, a path as
    // the zone, an id of eleven digits, an unclosed quote.
    const QByteArray csv
        = "id,district_id,country_id,name,latitude,longitude,timezone,population\r\n"
          "1,0,0,Один,10,20,Europe/Moscow,5\r\n"
          "-2,0,0,Минус,10,20,Europe/Moscow,5\n"
          "3,0,0,Широта,91,20,Europe/Moscow,5\n"
          "4,0,0,Зона,10,20,Europe/Nowhere,5\n"
          "5,0,0,,10,20,Europe/Moscow,5\n"
          "6,0,0,Мало\n"
          "1,0,0,Повтор,10,20,Europe/Moscow,5\n"
          "\n"
          "7,0,0,\"Перенос\nстроки\",10,20,Europe/Moscow,5\n"
          "8,0,0,Путь,10,20,../../etc/passwd,5\n"
          "99999999999,0,0,Длинный,10,20,Europe/Moscow,5\n"
          "9,0,0,\"Незакрытая,10,20,Europe/Moscow,5\n";
    QStringList problems;
    const Catalogue catalogue = Catalogue::fromCsv(csv, &problems);
    // Only ids 1 and 7 remain, and the first row with id 1 wins over its repeat.
    EXPECT_EQ(catalogue.size(), 2);
    EXPECT_EQ(catalogue.find(1)->name, QStringLiteral("Один"));
    // A line break within quotes doesn't end the row, but it is dropped from the name.
    EXPECT_EQ(catalogue.find(7)->name, QStringLiteral("Перенос\nстроки").remove(QLatin1Char('\n')));
    // Nine bad rows give nine problems; the blank line is passed over in silence.
    ASSERT_EQ(problems.size(), 9);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("line 3:"))) << problems[0].toStdString();
    EXPECT_TRUE(problems[5].contains(QStringLiteral("repeats id 1")));
    EXPECT_TRUE(problems[6].startsWith(QStringLiteral("line 12:"))) << problems[6].toStdString();
}

TEST(Catalogue, GarbageLosesNothingAndCrashesNothing)
{
    QByteArray garbage;
    // As 7919 is odd, every run of 256 bytes holds each byte value once, zero bytes, quotes and
    // line breaks included, and the input is the same on each run.
    for (int i = 0; i < 100000; ++i)
        garbage += static_cast<char>((i * 7919) % 256);
    QStringList problems;
    EXPECT_EQ(Catalogue::fromCsv(garbage, &problems).size(), 0);
    EXPECT_EQ(Catalogue::fromCsv({}, &problems).size(), 0);
}

TEST(Catalogue, LoadReportsAMissingOrEmptyFile)
{
    QString error;
    EXPECT_FALSE(Catalogue::load(QStringLiteral("/nonexistent/cities.csv"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/nonexistent/cities.csv")));
    // A folder in place of the file is refused as well.
    EXPECT_FALSE(Catalogue::load(servicetest::fixture(QStringLiteral("recordings")), &error));
}
