/*
 * Checks the address a usage ping is sent to, character for character, and the range and spread of
 * the client ids drawn for it.
 */
#include "host/UsagePing.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(UsagePing, AddressIsTheMeasurementRequestInItsFixedOrder)
{
    const host::UsagePing ping {
        QStringLiteral("collect.example:8080"), QStringLiteral("UA-12345678-9"), 4711042};
    EXPECT_EQ(ping.address(QStringLiteral("Start")),
        QStringLiteral("http://collect.example:8080/collect?v=1&tid=UA-12345678-9&cid=4711042"
                       "&t=appview&an=nimbolux&av=1.7&cd=Start"));
}

TEST(UsagePing, ClientIdHasSevenDigitsAndChangesFromDrawToDraw)
{
    std::mt19937 engine(17);
    QSet<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int id = host::UsagePing::drawClientId(engine);
        ASSERT_GE(id, 1000000);
        // The upper bound is exclusive, so 9999999 itself would fail although it has seven digits.
        ASSERT_LT(id, 9999999);
        seen.insert(id);
    }
    // A thousand draws from about nine million values seldom collide, so 990 distinct ids or fewer
    // point to a draw that is too narrow.
    EXPECT_GT(seen.size(), 990);

    QSet<int> unseeded;
    for (int i = 0; i < 5; ++i)
        unseeded.insert(host::UsagePing::drawClientId());
    EXPECT_GT(unseeded.size(), 1) << "every start must draw its own identifier";
}

} // namespace
