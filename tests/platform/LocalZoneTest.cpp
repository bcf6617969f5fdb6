/*
 * Checks how a time zone name is derived from TZ text, first through the text function alone and
 * then through the process environment.
 */
#include "platform/LocalZone.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalZone, TakesTheZoneNameFromTzInEachOfItsForms)
{
    // An optional leading colon goes first, then everything up to the zoneinfo folder and its
    // right or posix subfolder; text without such a path, like UTC-7, comes back unchanged.
    const struct {
        const char *text;
        const char *zone;
    } cases[] = {
        {"Asia/Novosibirsk", "Asia/Novosibirsk"},
        {":Asia/Novosibirsk", "Asia/Novosibirsk"},
        {"/usr/share/zoneinfo/Asia/Novosibirsk", "Asia/Novosibirsk"},
        {":/usr/share/zoneinfo/right/Europe/Berlin", "Europe/Berlin"},
        {"../usr/share/zoneinfo/posix/America/Argentina/Salta", "America/Argentina/Salta"},
        {"UTC-7", "UTC-7"},
        {":", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(platform::zoneNameOf(QString::fromUtf8(c.text)), QString::fromUtf8(c.zone))
            << c.text;
}

TEST(LocalZone, TzComesFirst)
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", ":/usr/share/zoneinfo/Asia/Omsk");
    EXPECT_EQ(platform::localZoneName(), QStringLiteral("Asia/Omsk"));
    qputenv("TZ", previous);
}

} // namespace
