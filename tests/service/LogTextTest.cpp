/*
 * Checks that quoting for the log escapes control characters, backslashes and non-ASCII text byte
 * by byte, leaving other text unchanged.
 */
#include "service/LogText.h"

#include <gtest/gtest.h>

TEST(LogText, OnlyPrintableAsciiPassesUnchanged)
{
    EXPECT_EQ(
        service::LogText::quote("GET /weather/?city=5"), QStringLiteral("GET /weather/?city=5"));
    EXPECT_EQ(service::LogText::quote("a\r\nb\\c\x1b[31m"),
        QStringLiteral("a\\x0d\\x0ab\\x5cc\\x1b[31m"));
    EXPECT_EQ(service::LogText::quote("Я"), QStringLiteral("\\xd0\\xaf"));
}
