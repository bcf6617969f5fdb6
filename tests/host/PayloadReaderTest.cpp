#include "host/PayloadReader.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace {

struct PayloadCase {
    const char *payload;
    QStringList items;
};

class PayloadReaderTest : public testing::TestWithParam<PayloadCase> { };

TEST_P(PayloadReaderTest, SplitsIntoItems)
{
    const PayloadCase &c = GetParam();
    EXPECT_EQ(host::readPayloadItems(QString::fromUtf8(c.payload)), c.items) << c.payload;
}

INSTANTIATE_TEST_SUITE_P(Grammar, PayloadReaderTest,
    testing::Values(PayloadCase {"|sun|,|+5°|,|Ясно, ветер слабый|",
                        hosttest::texts({"sun", "+5°", "Ясно, ветер слабый"})},
        PayloadCase {"sun,+5°,Ясно", hosttest::texts({"sun", "+5°", "Ясно"})},
        // Unquoted, a space ends an item: a description falls apart into words.
        PayloadCase {
            "sun,+5°,Небольшой дождь", hosttest::texts({"sun", "+5°", "Небольшой", "дождь"})},
        PayloadCase {"|a||b|,|c|", hosttest::texts({"a|b", "c"})},
        PayloadCase {"|a|,", hosttest::texts({"a", ""})},
        PayloadCase {"|a|, ", hosttest::texts({"a"})},
        PayloadCase {"a,,b", hosttest::texts({"a", "", "b"})},
        PayloadCase {",a", hosttest::texts({"", "a"})},
        // Without its closing quote an item loses the text's last character.
        PayloadCase {"|sun|,|+5°|,|Ясно", hosttest::texts({"sun", "+5°", "Ясн"})},
        PayloadCase {"|a||bc", hosttest::texts({"a|b"})}, PayloadCase {"|", hosttest::texts({""})},
        PayloadCase {"|sun|,|+5°|", hosttest::texts({"sun", "+5°"})},
        PayloadCase {" \t\r\n|sun| \n , \t|+5°|  ", hosttest::texts({"sun", "+5°"})},
        // A closing quote followed by anything but "," starts the next item at once.
        PayloadCase {"|a|b", hosttest::texts({"a", "b"})}, PayloadCase {"", {}},
        PayloadCase {"   ", {}}));

TEST(PayloadReader, SurvivesHugeAndBinaryInput)
{
    QString garbage;
    for (int i = 0; i < 200000; ++i)
        garbage += QChar(static_cast<char16_t>((i * 7919) % 0x80));
    const QStringList items = host::readPayloadItems(garbage);
    EXPECT_FALSE(items.isEmpty());
    EXPECT_EQ(host::readPayloadItems(QString(100000, u'|')).size(), 1);
}

} // namespace
