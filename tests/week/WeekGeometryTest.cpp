/*
 * Gives stored geometry texts to WeekWindowKeeper::geometryFrom and expects a rectangle only from
 * four whole numbers of a usable size.
 */
#include "host/week/WeekWindowKeeper.h"

#include <gtest/gtest.h>

namespace {

// The window's stored place and size, as a settings file may hold it.
TEST(WeekGeometry, OnlyAWholeAndSensibleGeometryIsTaken)
{
    // The order is x, y, width, height. Spaces and a negative x pass; 20 by 10 is too small.
    const struct {
        const char *text;
        std::optional<QRect> geometry;
    } cases[] = {
        {"40,50,700,500", QRect(40, 50, 700, 500)},
        {" -1200, 0 ,800,600", QRect(-1200, 0, 800, 600)},
        {"", std::nullopt},
        {"40,50,700", std::nullopt},
        {"40,50,700,500,1", std::nullopt},
        {"40,50,abc,500", std::nullopt},
        {"40,50,20,10", std::nullopt},
        {"40,50,99999999999,500", std::nullopt},
        {"40,50,700,2147483647", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(host::WeekWindowKeeper::geometryFrom(QString::fromLatin1(c.text)), c.geometry)
            << c.text;
}

} // namespace
