/*
 * Checks which query parameters are parsed into a forecast query and which are refused with an
 * error text. Accepted input yields the city number, and unknown parameters do no harm.
 */
#include "service/ForecastQuery.h"

#include <gtest/gtest.h>

using service::ForecastQuery;
using service::QueryParams;

TEST(ForecastQuery, AcceptsTheProgramsQuery)
{
    QString error;
    const auto query = ForecastQuery::parse(
        {{"lang", "ru"}, {"city", "524901"}, {"ver", "17"}, {"rnd", "999"}, {"utm", "x"}}, &error);
    ASSERT_TRUE(query) << error.toStdString();
    EXPECT_EQ(query->city, 524901);
    // Leading zeros are read as decimal, so "0012" is 12; 2147483647 is the largest 32-bit signed
    // value, and one more is refused below.
    EXPECT_EQ(ForecastQuery::parse({{"city", "0012"}}, &error)->city, 12);
    EXPECT_EQ(ForecastQuery::parse({{"city", "2147483647"}}, &error)->city, 2147483647);
}

TEST(ForecastQuery, RefusesMalformedQueries)
{
    // Signs, spaces, hex and exponent forms are refused, as is a repeated parameter, even an
    // optional one.
    const QueryParams cases[] = {
        {},
        {{"city", ""}},
        {{"city", "-1"}},
        {{"city", "+5"}},
        {{"city", " 5"}},
        {{"city", "5 "}},
        {{"city", "0x1F"}},
        {{"city", "1e3"}},
        {{"city", "2147483648"}},
        {{"city", "99999999999999999999"}},
        {{"city", "../../etc/passwd"}},
        {{"city", "5"}, {"city", "6"}},
        {{"city", "5"}, {"lang", "ru"}, {"lang", "en"}},
        {{"city", "5"}, {"lang", "<script>"}},
        {{"city", "5"}, {"ver", "1.7"}},
        {{"city", "5"}, {"rnd", "-3"}},
        {{"city", "5"}, {"rnd", "1234567890"}},
    };
    for (const QueryParams &params : cases) {
        // A fresh string for each case, so a message left by an earlier one cannot satisfy the
        // check.
        QString error;
        EXPECT_FALSE(ForecastQuery::parse(params, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}
