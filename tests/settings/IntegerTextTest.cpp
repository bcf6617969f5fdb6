/*
 * Feeds a table of texts to parseInteger and compares the results with a 32-bit number or with no
 * value.
 */
#include "settings/IntegerText.h"

#include <QString>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(IntegerText, ReadsWhatThePlatformConversionReads)
{
    // Hex digits may fill all 32 bits and are then read as a signed pattern, so $FFFFFFFF gives
    // -1, while $100000000 needs a 33rd bit and gives no value. Leading spaces are accepted; a
    // trailing space, a leading tab and full-width digits are not.
    const struct {
        const char *text;
        std::optional<qint32> value;
    } cases[] = {
        {"7", 7},
        {"  42", 42},
        {"-17", -17},
        {"+5", 5},
        {"$1F", 31},
        {"0x1f", 31},
        {"0X10", 16},
        {"-$10", -16},
        {"$FFFFFFFF", -1},
        {"2147483647", std::numeric_limits<qint32>::max()},
        {"-2147483648", std::numeric_limits<qint32>::min()},
        {"007", 7},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"0x", std::nullopt},
        {"12 ", std::nullopt},
        {"1.5", std::nullopt},
        {"12abc", std::nullopt},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"$100000000", std::nullopt},
        {"\t1", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"１２", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(settings::parseInteger(QString::fromUtf8(c.text)), c.value) << c.text;
}

} // namespace
