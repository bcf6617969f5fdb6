#include "host/PayloadReader.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace {

using hosttest::texts;

TEST(PayloadReader, SplitsIntoItemsByTheGrammar)
{
    const struct {
        const char *payload;
        QStringList items;
    } cases[] = {
        {"|sun|,|+5°|,|Ясно, ветер слабый|", texts({"sun", "+5°", "Ясно, ветер слабый"})},
        {"sun,+5°,Ясно", texts({"sun", "+5°", "Ясно"})},
        // Unquoted, a space ends an item: a description falls apart into words.
        {"sun,+5°,Небольшой дождь", texts({"sun", "+5°", "Небольшой", "дождь"})},
        {"|a||b|,|c|", texts({"a|b", "c"})},
        {"|a|,", texts({"a", ""})},
        {"|a|, ", texts({"a"})},
        {"a,,b", texts({"a", "", "b"})},
        {",a", texts({"", "a"})},
        // Without its closing quote an item loses the text's last character.
        {"|sun|,|+5°|,|Ясно", texts({"sun", "+5°", "Ясн"})},
        {"|a||bc", texts({"a|b"})},
        {"|", texts({""})},
        {"|sun|,|+5°|", texts({"sun", "+5°"})},
        {" \t\r\n|sun| \n , \t|+5°|  ", texts({"sun", "+5°"})},
        // A closing quote followed by anything but "," starts the next item at once.
        {"|a|b", texts({"a", "b"})},
        {"", {}},
        {"   ", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(host::readPayloadItems(QString::fromUtf8(c.payload)), c.items) << c.payload;
}

TEST(PayloadReader, SurvivesHugeAndBinaryInput)
{
    QString garbage;
    for (int i = 0; i < 200000; ++i)
        garbage += QChar(static_cast<char16_t>((i * 7919) % 0x80));
    EXPECT_FALSE(host::readPayloadItems(garbage).isEmpty());
    EXPECT_EQ(host::readPayloadItems(QString(100000, u'|')).size(), 1);
}

} // namespace
